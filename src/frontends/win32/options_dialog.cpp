#include "options_dialog.h"

#include <commctrl.h>
#include <commdlg.h>
#include <uxtheme.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine.h"
#include "error_box.h"
#include "control_ids.h"
#include "dialog_controls.h"
#include "options_resource.h"
#include "options_rules.h"
#include "preview_place.h"
#include "record_fields.h"
#include "record_text.h"
#include "session.h"

namespace velmora {

namespace {

constexpr std::array<const wchar_t*, OptionsDialog::kSheets> kSheetNames{L"General", L"Dynamics", L"Lighting", L"Camera",
                                                                          L"Styles"};
constexpr std::array<int, OptionsDialog::kSheets> kSheetTemplates{IDD_GENERAL, IDD_DYNAMICS, IDD_LIGHTING, IDD_CAMERA,
                                                                  IDD_STYLES};
constexpr int kFirstSheet = 4;  // the dialog opens on "Styles"

// The chooser's filters as the file dialog takes them: name, patterns, each
// ended by a zero, the list by another.
std::wstring PictureFilters() {
  std::wstring filters;
  for (const PictureFilter& f : kPictureFilters) {
    filters += Widen(std::string(f.name));
    filters += L'\0';
    filters += Widen(std::string(f.patterns));
    filters += L'\0';
  }
  return filters;
}


std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

bool Checked(HWND box) { return ::SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }

struct NameRequest {
  std::wstring title;
  std::wstring prompt;
  std::wstring text;
};

INT_PTR CALLBACK NameDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* request = reinterpret_cast<NameRequest*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  switch (message) {
    case WM_INITDIALOG:
      request = reinterpret_cast<NameRequest*>(lParam);
      ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, lParam);
      ::SetWindowTextW(hwnd, request->title.c_str());
      ::SetDlgItemTextW(hwnd, IDC_NAME_PROMPT, request->prompt.c_str());
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        request->text = WindowText(::GetDlgItem(hwnd, IDC_NAME_EDIT));
        ::EndDialog(hwnd, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        ::EndDialog(hwnd, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

OptionsDialog::OptionsDialog(Engine& engine, Session& session) : session_(session) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  ::InitCommonControlsEx(&controls);
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  hwnd_ = ::CreateDialogParamW(instance, MAKEINTRESOURCEW(IDD_OPTIONS), nullptr, &OptionsDialog::DialogProc,
                               reinterpret_cast<LPARAM>(this));
  if (!hwnd_) throw std::runtime_error("Cannot create the options dialog (error " + std::to_string(::GetLastError()) + ")");
  for (int i = 0; i < kSheets; ++i) {
    sheets_[static_cast<std::size_t>(i)] =
        ::CreateDialogParamW(instance, MAKEINTRESOURCEW(kSheetTemplates[static_cast<std::size_t>(i)]), hwnd_,
                             &OptionsDialog::SheetProc, reinterpret_cast<LPARAM>(this));
  }
  InitControls();

  // The preview takes the template's place for it, in dialog units like the page
  // control beside it, so that the two never meet at any DPI; it reaches the
  // client's right and bottom edges. It keeps the place's id.
  SceneWindow::Placement placement;
  placement.style = WS_CHILD | WS_VISIBLE;
  placement.parent = hwnd_;
  placement.rect = PreviewPlace(hwnd_, Control(IDC_PREVIEW));
  ::DestroyWindow(Control(IDC_PREVIEW));
  sceneViewer = std::make_unique<SceneWindow>(engine.scene().graph, *engine.scene().camera, placement);
  session_.AttachOptions(this);
  ::SetWindowLongPtrW(sceneViewer->hwnd(), GWLP_ID, IDC_PREVIEW);
}

OptionsDialog::~OptionsDialog() {
  session_.AttachOptions(nullptr);
  sceneViewer.reset();
  if (hwnd_) ::DestroyWindow(hwnd_);
}

HWND OptionsDialog::Control(int id) const {
  if (const HWND own = ::GetDlgItem(hwnd_, id)) return own;
  for (const HWND sheet : sheets_) {
    if (const HWND control = sheet ? ::GetDlgItem(sheet, id) : nullptr) return control;
  }
  throw std::logic_error("the options dialog has no control " + std::to_string(id));
}

void OptionsDialog::InitControls() {
  const HWND tabs = Control(IDC_SHEETS);
  for (int i = 0; i < kSheets; ++i) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(kSheetNames[static_cast<std::size_t>(i)]);
    TabCtrl_InsertItem(tabs, i, &item);
  }
  RECT area{};
  ::GetWindowRect(tabs, &area);
  ::MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&area), 2);
  TabCtrl_AdjustRect(tabs, FALSE, &area);
  for (const HWND sheet : sheets_) {
    ::SetWindowPos(sheet, HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top, 0);
  }

  // Track bars take their ranges from the field table.
  for (const Field field : kDialogFieldOrder) {
    if (ControlKind(field) != Control::TrackBar) continue;
    const HWND control = Control(ResourceId(field));
    ::SendMessageW(control, TBM_SETRANGEMIN, FALSE, static_cast<LPARAM>(Info(field).min));
    ::SendMessageW(control, TBM_SETRANGEMAX, TRUE, static_cast<LPARAM>(Info(field).max));
    ::SendMessageW(control, TBM_SETPAGESIZE, 0, 1);
  }
  // The settings lists take their items from the dialog description; the field holds the item index + 1.
  for (const Field field : kDialogFieldOrder) {
    if (ControlKind(field) != Control::ComboBox) continue;
    for (const std::string_view item : ListItems(field))
      ::SendMessageW(Control(ResourceId(field)), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(std::string(item)).c_str()));
  }
  ::SendMessageW(Control(IDC_CUSTOM_IMAGE_PATH), EM_SETLIMITTEXT, 0, 0);
  TabCtrl_SetCurSel(tabs, kFirstSheet);
  ShowSheet(kFirstSheet);
}

void OptionsDialog::ShowSheet(int index) {
  for (int i = 0; i < kSheets; ++i) ::ShowWindow(sheets_[static_cast<std::size_t>(i)], i == index ? SW_SHOW : SW_HIDE);
}

void OptionsDialog::Show() {
  open_ = true;
  ::ShowWindow(hwnd_, SW_SHOW);
  ::SetForegroundWindow(hwnd_);
}

void OptionsDialog::ShowModal() {
  Show();
  MSG message;
  while (open_ && ::GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (TakeMessage(message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

bool OptionsDialog::TakeMessage(MSG& message) { return open_ && ::IsDialogMessageW(hwnd_, &message); }

void OptionsDialog::Close() {
  open_ = false;
  ::ShowWindow(hwnd_, SW_HIDE);
  // Wakes the loop of ShowModal.
  ::PostMessageW(hwnd_, WM_NULL, 0, 0);
  if (on_close_) on_close_();
}

void OptionsDialog::SettingsToDialog(const StyleRecord& settings, bool previewOnStyleChange) {
  for (const Field field : kDialogFieldOrder) {
    const HWND control = Control(ResourceId(field));
    switch (ControlKind(field)) {
      case Control::None:
        break;
      case Control::TrackBar:
        ::SendMessageW(control, TBM_SETPOS, TRUE, settings.Int(field));  // clamps to the range
        break;
      case Control::CheckBox:
        ::SendMessageW(control, BM_SETCHECK, settings.Flag(field) ? BST_CHECKED : BST_UNCHECKED, 0);
        break;
      case Control::ColorSelector:
        ::SetWindowLongPtrW(control, GWLP_USERDATA, static_cast<LONG_PTR>(settings.Colour(field)));
        ::InvalidateRect(control, nullptr, TRUE);
        break;
      case Control::ComboBox: {
        // A value that names no item leaves the list without a selection.
        const auto count = static_cast<std::int64_t>(::SendMessageW(control, CB_GETCOUNT, 0, 0));
        const std::int64_t index = settings.Get(field) - 1;
        const bool named = index >= 0 && index < count;
        ::SendMessageW(control, CB_SETCURSEL, named ? static_cast<WPARAM>(index) : WPARAM(-1), 0);
        list_choice_[field] = named ? static_cast<int>(index) : -1;
        break;
      }
      case Control::Edit:
        accepted_path_ = Widen(settings.Text(field));
        setting_path_ = true;
        ::SetWindowTextW(control, accepted_path_.c_str());
        setting_path_ = false;
        break;
    }
  }
  ::SendMessageW(Control(IDC_PREVIEW_ON_STYLE_CHANGE), BM_SETCHECK, previewOnStyleChange ? BST_CHECKED : BST_UNCHECKED, 0);
}

void OptionsDialog::DialogToSettings(StyleRecord& settings) const {
  for (const Field field : kDialogFieldOrder) {
    const HWND control = Control(ResourceId(field));
    switch (ControlKind(field)) {
      case Control::None:
        break;
      case Control::TrackBar:
        settings.Set(field, static_cast<std::int64_t>(::SendMessageW(control, TBM_GETPOS, 0, 0)));
        break;
      case Control::CheckBox:
        settings.Set(field, Checked(control) ? 1 : 0);
        break;
      case Control::ColorSelector:
        settings.Set(field, static_cast<std::int64_t>(static_cast<std::uint32_t>(::GetWindowLongPtrW(control, GWLP_USERDATA))));
        break;
      case Control::ComboBox: {
        // No choice is -1, so the field becomes 0.
        const auto choice = list_choice_.find(field);
        settings.Set(field, (choice == list_choice_.end() ? -1 : choice->second) + 1);
        break;
      }
      case Control::Edit:
        settings.SetText(field, ToRecordText(Narrow(WindowText(control))));
        break;
    }
  }
}

std::optional<std::string> OptionsDialog::AskStyleName(const std::string& title, const std::string& prompt) {
  NameRequest request{Widen(title), Widen(prompt), {}};
  if (::DialogBoxParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_STYLE_NAME), hwnd_, NameDialogProc,
                        reinterpret_cast<LPARAM>(&request)) != IDOK)
    return std::nullopt;
  return Narrow(request.text);
}

void OptionsDialog::ShowMessage(const std::string& text, const std::string& caption) {
  ::MessageBoxW(hwnd_, Widen(text).c_str(), Widen(caption).c_str(), MB_OK);
}

void OptionsDialog::Clear() { ::SendMessageW(Control(IDC_STYLE_LIST), CB_RESETCONTENT, 0, 0); }

void OptionsDialog::Add(const std::string& text) {
  ::SendMessageW(Control(IDC_STYLE_LIST), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(text).c_str()));
}

void OptionsDialog::SetSelectedIndex(int index) {
  ::SendMessageW(Control(IDC_STYLE_LIST), CB_SETCURSEL, index >= 0 && index < Count() ? static_cast<WPARAM>(index) : WPARAM(-1), 0);
}

int OptionsDialog::SelectedIndex() const {
  return static_cast<int>(::SendMessageW(Control(IDC_STYLE_LIST), CB_GETCURSEL, 0, 0));
}

std::string OptionsDialog::Text() const { return Narrow(WindowText(Control(IDC_STYLE_LIST))); }

int OptionsDialog::Count() const { return static_cast<int>(::SendMessageW(Control(IDC_STYLE_LIST), CB_GETCOUNT, 0, 0)); }

void OptionsDialog::ShowEnabled(const EnabledControls& enabled) {
  ::EnableWindow(Control(IDC_ATOM_RADIUS), enabled.atomRadius);
  ::EnableWindow(Control(IDC_CUSTOM_IMAGE_PATH), enabled.customImagePath);
  ::EnableWindow(Control(IDC_BACKGROUND), enabled.backgroundList);
}

void OptionsDialog::PathEdited() {
  if (setting_path_) return;
  const HWND box = Control(IDC_CUSTOM_IMAGE_PATH);
  const std::wstring text = WindowText(box);
  if (!FitsRecordText(Narrow(text))) {
    setting_path_ = true;
    ::SetWindowTextW(box, accepted_path_.c_str());
    setting_path_ = false;
    ::SendMessageW(box, EM_SETSEL, accepted_path_.size(), accepted_path_.size());
    ShowMessage(kPathTooLongText, kPathTooLongCaption);
    return;
  }
  accepted_path_ = text;
  session_.ControlChanged(Field::CustomImagePath);
}

void OptionsDialog::ListEdited(Field field, int code) {
  const HWND list = Control(ResourceId(field));
  int& choice = list_choice_[field];
  switch (code) {
    case CBN_SELCHANGE:
      choice = static_cast<int>(::SendMessageW(list, CB_GETCURSEL, 0, 0));
      break;
    case CBN_EDITCHANGE: {
      choice = ListChoice(ListItems(field), Narrow(WindowText(list)), choice);
      break;
    }
    case CBN_KILLFOCUS:
      ::SendMessageW(list, CB_SETCURSEL, choice >= 0 ? static_cast<WPARAM>(choice) : WPARAM(-1), 0);
      return;
    default:
      return;
  }
  session_.ControlChanged(field);
}

void OptionsDialog::PickColor(int id) {
  const HWND swatch = Control(id);
  const auto current = static_cast<COLORREF>(::GetWindowLongPtrW(swatch, GWLP_USERDATA));
  CHOOSECOLORW choice{};
  choice.lStructSize = sizeof choice;
  choice.hwndOwner = hwnd_;
  choice.rgbResult = current;
  choice.lpCustColors = custom_colors_.data();
  choice.Flags = CC_RGBINIT | CC_FULLOPEN;
  if (!::ChooseColorW(&choice) || choice.rgbResult == current) return;
  // A COLORREF is laid out as the record keeps colours, 0x00BBGGRR.
  ::SetWindowLongPtrW(swatch, GWLP_USERDATA, static_cast<LONG_PTR>(choice.rgbResult));
  ::InvalidateRect(swatch, nullptr, TRUE);
  session_.ControlChanged(*FieldOfResource(id));
}

void OptionsDialog::ChoosePicture() {
  wchar_t path[32768] = {};
  const std::wstring filters = PictureFilters();
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = hwnd_;
  dialog.lpstrFilter = filters.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = path;
  dialog.nMaxFile = static_cast<DWORD>(std::size(path));
  dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  if (!::GetOpenFileNameW(&dialog)) return;
  if (!session_.PictureChosen(Narrow(path))) return;
  // Setting the text raises the edit box's change, which marks the style list "Custom".
  ::SetWindowTextW(Control(IDC_CUSTOM_IMAGE_PATH), path);
}

bool OptionsDialog::Command(int id, int code, HWND control) {
  switch (id) {
    case IDC_OK: session_.Ok(); return true;
    case IDC_APPLY: session_.Apply(); return true;
    case IDCANCEL: session_.CloseOptions(); return true;
    case IDC_SAVE_STYLE: session_.SaveCurrentAsStyle(); return true;
    case IDC_DELETE_STYLE: session_.DeleteStyle(); return true;
    case IDC_BROWSE: ChoosePicture(); return true;
    case IDC_ATOM_COLOR:
    case IDC_LIGHT_COLOR:
      if (code == BN_CLICKED) PickColor(id);
      return true;
    case IDC_PREVIEW_ON_STYLE_CHANGE:
      session_.PreviewOnStyleChangeToggled(Checked(control));
      return true;
    case IDC_STYLE_LIST:
      if (code == CBN_SELCHANGE || code == CBN_EDITCHANGE) session_.SelectStyle();
      return true;
    case IDC_CUSTOM_IMAGE_PATH:
      if (code == EN_CHANGE) PathEdited();
      return true;
    default:
      break;
  }
  if (const std::optional<Field> field = FieldOfResource(id)) {
    if (ControlKind(*field) == Control::ComboBox)
      ListEdited(*field, code);
    else if (code == BN_CLICKED && ControlKind(*field) == Control::CheckBox)
      session_.ControlChanged(*field);
    return true;
  }
  return false;
}

INT_PTR OptionsDialog::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      bool handled = false;
      RunHandler(hwnd_, [&] { handled = Command(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)); });
      return handled;
    }
    case WM_HSCROLL:
      // A track bar moved by the user; setting a position from code sends nothing.
      if (lParam && LOWORD(wParam) != TB_ENDTRACK) {
        if (const auto field = FieldOfResource(::GetDlgCtrlID(reinterpret_cast<HWND>(lParam))))
          RunHandler(hwnd_, [this, field] { session_.ControlChanged(*field); });
      }
      return TRUE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->idFrom == IDC_SHEETS && header->code == TCN_SELCHANGE) {
        ShowSheet(TabCtrl_GetCurSel(header->hwndFrom));
        return TRUE;
      }
      return FALSE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      const auto colour = static_cast<COLORREF>(::GetWindowLongPtrW(item->hwndItem, GWLP_USERDATA));
      RECT r = item->rcItem;
      ::DrawEdge(item->hDC, &r, (item->itemState & ODS_SELECTED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);
      const HBRUSH brush = ::CreateSolidBrush(colour & 0x00FFFFFF);
      ::FillRect(item->hDC, &r, brush);
      ::DeleteObject(brush);
      if (item->itemState & ODS_FOCUS) ::DrawFocusRect(item->hDC, &r);
      return TRUE;
    }
    case WM_CLOSE:
      RunHandler(hwnd_, [this] { session_.CloseOptions(); });
      return TRUE;
    default:
      return FALSE;
  }
}

INT_PTR CALLBACK OptionsDialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, lParam);
    return TRUE;
  }
  auto* self = reinterpret_cast<OptionsDialog*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  return self ? self->Handle(message, wParam, lParam) : FALSE;
}

// The sheets hand every control's message to the dialog: one place handles them.
INT_PTR CALLBACK OptionsDialog::SheetProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, lParam);
    ::EnableThemeDialogTexture(hwnd, ETDT_ENABLETAB);
    return TRUE;
  }
  auto* self = reinterpret_cast<OptionsDialog*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return FALSE;
  switch (message) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_DRAWITEM:
      return self->Handle(message, wParam, lParam);
    default:
      return FALSE;
  }
}

}  // namespace velmora
