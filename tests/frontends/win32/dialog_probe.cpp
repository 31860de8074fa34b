// Reports what the options dialog of a running velmora.scr shows, for the tests
// that drive it with real input: where its controls are on the screen and what
// they hold.
//
//   dialog_probe.exe ID...
//
// Prints "tabs N" (the page control's sheets), then per control id
// "control ID LEFT TOP RIGHT BOTTOM VISIBLE POSITION" in screen pixels, the
// position being a track bar's (0 for other controls), and for a drop-down list
// "items ID TEXT|TEXT|..." with its entries. Exits 1 when no options dialog is
// open or a control is missing.

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Search {
  int id;
  HWND found;
};

BOOL CALLBACK FindControl(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  if (::GetDlgCtrlID(window) == search->id) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

HWND Find(HWND dialog, int id) {
  Search search{id, nullptr};
  ::EnumChildWindows(dialog, FindControl, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

int main(int argc, char** argv) {
  const HWND dialog = ::FindWindowW(nullptr, L"Velmora ScreenSaver options");
  if (!dialog) {
    std::puts("no options dialog");
    return 1;
  }
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    const int id = std::atoi(argv[i]);
    const HWND control = Find(dialog, id);
    if (!control) {
      std::printf("control %d missing\n", id);
      status = 1;
      continue;
    }
    wchar_t cls[64] = {};
    ::GetClassNameW(control, cls, 64);
    if (lstrcmpiW(cls, WC_TABCONTROLW) == 0)
      std::printf("tabs %d\n", static_cast<int>(::SendMessageW(control, TCM_GETITEMCOUNT, 0, 0)));
    if (lstrcmpiW(cls, WC_COMBOBOXW) == 0) {
      std::string items;
      const auto count = static_cast<int>(::SendMessageW(control, CB_GETCOUNT, 0, 0));
      for (int item = 0; item < count; ++item) {
        wchar_t wide[256] = {};
        ::SendMessageW(control, CB_GETLBTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(wide));
        char text[1024] = {};
        ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, text, sizeof text, nullptr, nullptr);
        if (item > 0) items += '|';
        items += text;
      }
      std::printf("items %d %s\n", id, items.c_str());
    }
    RECT r{};
    ::GetWindowRect(control, &r);
    const long position = lstrcmpiW(cls, TRACKBAR_CLASSW) == 0 ? static_cast<long>(::SendMessageW(control, TBM_GETPOS, 0, 0)) : 0;
    std::printf("control %d %ld %ld %ld %ld %d %ld\n", id, r.left, r.top, r.right, r.bottom,
                ::IsWindowVisible(control) ? 1 : 0, position);
  }
  return status;
}
