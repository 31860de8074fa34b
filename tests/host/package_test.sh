#!/usr/bin/env bash
# Builds the Debian package with CPack, installs it into a scratch root with
# dpkg, checks what went where, and removes it again.
# Usage: package_test.sh CPACK_CONFIG PACKAGING_SOURCE_DIR
# Exit 77 (skipped) only where dpkg is missing.
set -euo pipefail

config=$1
sources=$2

for tool in dpkg dpkg-deb; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed; the Debian package cannot be checked here"
    exit 77
  fi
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
grep -Eq '^l.* \./usr/bin/velmora -> \.\./libexec/xscreensaver/velmora$' "$work/contents" ||
  fail "package lacks the link usr/bin/velmora -> ../libexec/xscreensaver/velmora"
if grep -Eq ' \./usr/local/' "$work/contents"; then fail "files under usr/local in a Debian package"; fi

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
grep -qx 'Exec=velmora' "$root/usr/share/applications/velmora.desktop" || fail "menu entry does not start the dialog"
dpkg_root -L velmora >"$work/listed"
for p in /usr/libexec/xscreensaver/velmora /usr/share/xscreensaver/config/velmora.xml \
         /usr/share/applications/velmora.desktop /usr/bin/velmora; do
  grep -qx "$p" "$work/listed" || fail "dpkg does not list $p"
done

echo "== remove"
dpkg_root --purge velmora >"$work/remove.log" 2>&1 || { cat "$work/remove.log" >&2; fail "dpkg --purge"; }
dpkg_root -s velmora >/dev/null 2>&1 && fail "still known to dpkg after purge"
left=$(cd "$root" && find . -mindepth 1 \( -path ./var -prune \) -o \( -type f -o -type l \) -print)
[[ -z "$left" ]] || fail "left behind after purge: $left"
echo "PASS"
