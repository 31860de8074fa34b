#!/usr/bin/env bash
# Builds the Debian package with CPack, checks it as Debian checks its own
# (lintian, AppStream, desktop entries), installs it into a scratch root with
# dpkg, checks what went where, and removes it again.
# Usage: package_test.sh CPACK_CONFIG PACKAGING_SOURCE_DIR
# Exit 77 (skipped) only where dpkg is missing.
set -euo pipefail

config=$1
sources=$2

source "$(dirname "$0")/test_shell.sh"

require_tools "the Debian package cannot be checked here" dpkg dpkg-deb
for tool in lintian appstreamcli desktop-file-validate; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/install-deps installs it)" >&2; exit 1; }
done
# dpkg looks for these on PATH even for a scratch root.
export PATH="$PATH:/usr/local/sbin:/usr/sbin:/sbin"

fail() { echo "FAIL: $*" >&2; exit 1; }

[[ -f "$config" ]] || fail "$config is missing: packaging/ is not part of the build"

work=$(mktemp -d "${TMPDIR:-/tmp}/velmora-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

echo "== cpack"
if ! cpack --config "$config" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  fail "cpack did not build the package"
fi
debs=("$work"/out/velmora_*.deb)
[[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || { ls -l "$work/out" >&2; fail "expected one velmora_*.deb"; }
deb=${debs[0]}
echo "built $(basename "$deb")"

echo "== control fields"
field() { dpkg-deb --field "$deb" "$1"; }
[[ $(field Package) == velmora ]] || fail "Package is '$(field Package)'"
[[ $(field Section) == x11 ]] || fail "Section is '$(field Section)'"
[[ -n $(field Maintainer) ]] || fail "no Maintainer"
[[ -n $(field Description) ]] || fail "no Description"
depends=$(field Depends)
echo "Depends: $depends"
# Computed by dpkg-shlibdeps from the program's libraries.
names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')
for lib in libc6 libstdc++6 libqt6core6; do
  grep -qx -- "$lib" <<<"$names" || fail "Depends lacks $lib"
done

echo "== contents"
dpkg-deb --contents "$deb" >"$work/contents"
cat "$work/contents"
expect_entry() {  # mode-prefix path
  grep -Eq "^$1 .* \./$2( |\$)" "$work/contents" || fail "package lacks $2 ($1)"
}
expect_entry '-rwxr-xr-x' 'usr/libexec/xscreensaver/velmora'
expect_entry '-rw-r--r--' 'usr/share/xscreensaver/config/velmora.xml'
expect_entry '-rw-r--r--' 'usr/share/applications/velmora.desktop'
expect_entry '-rw-r--r--' 'usr/share/applications/screensavers/velmora.desktop'
expect_entry '-rw-r--r--' 'usr/share/man/man1/velmora.1.gz'
expect_entry '-rw-r--r--' 'usr/share/doc/velmora/copyright'
expect_entry '-rw-r--r--' 'usr/share/doc/velmora/changelog.Debian.gz'
expect_entry '-rw-r--r--' 'usr/share/icons/hicolor/scalable/apps/velmora.svg'
expect_entry '-rw-r--r--' 'usr/share/metainfo/org.example.velmora.metainfo.xml'
expect_entry '-rw-r--r--' 'usr/share/lintian/overrides/velmora'
grep -Eq '^l.* \./usr/bin/velmora -> \.\./libexec/xscreensaver/velmora$' "$work/contents" ||
  fail "package lacks the link usr/bin/velmora -> ../libexec/xscreensaver/velmora"
if grep -Eq ' \./usr/local/' "$work/contents"; then fail "files under usr/local in a Debian package"; fi

tree="$work/tree"
dpkg-deb -x "$deb" "$tree"

echo "== lintian"
# Every tag counts, down to the pedantic ones. Lintian also reads "words" out
# of the program's machine code and of pieces of texts the compiler cut apart;
# a misspelt word that is no whole word of our sources is such a piece and is
# let through.
status=0
lintian --pedantic -I --tag-display-limit 0 --fail-on error,warning,info,pedantic "$deb" \
  >"$work/lintian.out" 2>"$work/lintian.err" || status=$?
cat "$work/lintian.out"
[[ $status -eq 0 || $status -eq 2 ]] || { cat "$work/lintian.err" >&2; fail "lintian did not run (status $status)"; }
project="$sources/.."
[[ -d $project/src ]] || fail "no sources at $project/src"
bad=0
while read -r level package tag word rest; do
  if [[ $tag == spelling-error-in-binary && $rest == *"[usr/libexec/xscreensaver/velmora]" ]] &&
     ! grep -rqw -- "$word" "$project/src" "$project/assets"; then
    echo "let through: \"$word\" is in none of our sources"
    continue
  fi
  echo "lintian: $level $package $tag $word $rest" >&2
  bad=1
done < <(grep -E '^[EWIPX]: ' "$work/lintian.out" || true)
[[ $bad -eq 0 ]] || fail "lintian reports the tags above"
[[ $status -eq 0 ]] || grep -qE '^[EWIPX]: ' "$work/lintian.out" || fail "lintian failed without a tag"

echo "== manual page"
# Made from the packaged program's own --help: every option it lists is there.
zcat "$tree/usr/share/man/man1/velmora.1.gz" >"$work/velmora.1"
"$tree/usr/libexec/xscreensaver/velmora" --help >"$work/help" || fail "velmora --help"
options=$(grep -oE '^ +--[a-z0-9-]+' "$work/help" | tr -d ' ')
[[ -n $options ]] || fail "velmora --help lists no options"
for option in $options; do
  grep -qF -- "${option//-/\\-}" "$work/velmora.1" || fail "the manual page lacks $option"
done
grep -q '^\.SH FILES' "$work/velmora.1" || fail "the manual page lacks its FILES section"
long=$(awk 'length > 80' "$work/help")
[[ -z $long ]] || fail "velmora --help has lines longer than 80 columns: $long"
# Every usage line of --help is in SYNOPSIS, none in DESCRIPTION.
synopsis=$(sed -n '/^\.SH SYNOPSIS/,/^\.SH DESCRIPTION/p' "$work/velmora.1")
usages=$(grep -cE '^(Usage|  or):' "$work/help")
[[ $(grep -c '^\.B velmora$' <<<"$synopsis") -eq $usages ]] ||
  fail "the manual page's SYNOPSIS lacks usage lines of --help: $synopsis"
description=$(sed -n '/^\.SH DESCRIPTION/,/^\.S[SH] "/p' "$work/velmora.1")
grep -q '^velmora ' <<<"$description" && fail "a usage line landed in the manual page's DESCRIPTION: $description"

echo "== version"
# The version alone, the package's upstream version.
"$tree/usr/libexec/xscreensaver/velmora" --version >"$work/version" || fail "velmora --version"
upstream=$(field Version)
upstream=${upstream%-*}
[[ $(cat "$work/version") == "$upstream" && $(wc -l <"$work/version") -eq 1 ]] ||
  fail "velmora --version printed '$(cat "$work/version")', not the package's version $upstream alone"
grep -q "^\.TH VELMORA \"1\" .* \"velmora $upstream\"" "$work/velmora.1" ||
  fail "the manual page's header does not name version $upstream"

echo "== AppStream"
appstreamcli validate --no-net --pedantic --explain "$tree"/usr/share/metainfo/*.metainfo.xml >"$work/appstream.out" 2>&1 ||
  { cat "$work/appstream.out" >&2; fail "appstreamcli validate"; }
cat "$work/appstream.out"
grep -qE '^[EWIP]: ' "$work/appstream.out" && fail "appstreamcli reports the issues above"

echo "== desktop entries"
for entry in usr/share/applications/velmora.desktop usr/share/applications/screensavers/velmora.desktop; do
  desktop-file-validate "$tree/$entry" >"$work/desktop.out" 2>&1 || { cat "$work/desktop.out" >&2; fail "$entry is not valid"; }
  cat "$work/desktop.out"
  grep -qE ': (error|warning): ' "$work/desktop.out" && fail "$entry: see above"
done
screensaver="$tree/usr/share/applications/screensavers/velmora.desktop"
for line in 'Exec=velmora --root' 'TryExec=velmora' 'Categories=Screensaver;'; do
  grep -qx -- "$line" "$screensaver" || fail "the screensavers entry lacks $line"
done

echo "== install into a scratch root"
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers" "$root/var/log"
touch "$root/var/lib/dpkg/status"
dpkg_root() { dpkg --root="$root" --log=/dev/null --force-not-root --force-bad-path "$@"; }
dpkg_root --force-depends -i "$deb" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "dpkg -i"; }
[[ $(dpkg_root -s velmora | sed -n 's/^Status: //p') == "install ok installed" ]] || fail "not installed"

[[ -x "$root/usr/libexec/xscreensaver/velmora" ]] || fail "program not installed as an executable"
[[ $(head -c 4 "$root/usr/libexec/xscreensaver/velmora" | tail -c 3) == ELF ]] || fail "program is not an ELF file"
[[ -L "$root/usr/bin/velmora" ]] || fail "usr/bin/velmora is not a link"
[[ $(readlink -f "$root/usr/bin/velmora") == "$(readlink -f "$root/usr/libexec/xscreensaver/velmora")" ]] ||
  fail "usr/bin/velmora does not lead to the program"
cmp "$sources/velmora.xml" "$root/usr/share/xscreensaver/config/velmora.xml" || fail "velmora.xml differs"
cmp "$sources/velmora.desktop" "$root/usr/share/applications/velmora.desktop" || fail "velmora.desktop differs"
cmp "$sources/velmora-screensaver.desktop" "$root/usr/share/applications/screensavers/velmora.desktop" ||
  fail "the screensavers entry differs from velmora-screensaver.desktop"
grep -qx 'Exec=velmora' "$root/usr/share/applications/velmora.desktop" || fail "menu entry does not start the dialog"
dpkg_root -L velmora >"$work/listed"
for p in /usr/libexec/xscreensaver/velmora /usr/share/xscreensaver/config/velmora.xml \
         /usr/share/applications/velmora.desktop /usr/share/applications/screensavers/velmora.desktop \
         /usr/share/man/man1/velmora.1.gz /usr/bin/velmora; do
  grep -qx "$p" "$work/listed" || fail "dpkg does not list $p"
done

echo "== remove"
dpkg_root --purge velmora >"$work/remove.log" 2>&1 || { cat "$work/remove.log" >&2; fail "dpkg --purge"; }
dpkg_root -s velmora >/dev/null 2>&1 && fail "still known to dpkg after purge"
left=$(cd "$root" && find . -mindepth 1 \( -path ./var -prune \) -o \( -type f -o -type l \) -print)
[[ -z "$left" ]] || fail "left behind after purge: $left"
echo "PASS"
