#include "app/unit1.h"

#include <poll.h>

#include <algorithm>
#include <exception>
#include <new>
#include <vector>

#include "app/credentials.h"
#include "app/match_copy.h"
#include "app/match_details.h"
#include "app/match_feed.h"
#include "app/match_table.h"
#include "app/service.h"
#include "grid/data_grid.h"
#include "net/net_errors.h"
#include "platform/base/number_conv.h"
#include "platform/forms/dialogs.h"
#include "platform/sys/files.h"
#include "platform/sys/shell.h"
#include "platform/window/api.h"
#include "skin/controls/skin_button.h"
#include "skin/controls/skin_check_box.h"
#include "skin/controls/skin_edit.h"
#include "skin/controls/skin_label.h"
#include "skin/controls/skin_page_control.h"
#include "skin/controls/skin_password_edit.h"

namespace kx {

namespace {
constexpr WPARAM kReloadKey = VK_F1 + 4;  // F5
}  // namespace

TForm1::TForm1(TComponent* owner)
    : TForm(owner),
      ShowMessage([](const std::string& text) { kx::ShowMessage(text); }),
      OpenUrl([](const std::string& url) { return ShellOpen(url); }),
      ProbeVersion([](const std::string& url) { return kx::ProbeVersion(url); }),
      CredentialsPath(kCredentialsFile) {
  DefineWindow();
  ConnectUserKeys();
}

TForm1::~TForm1() {
  StopWatchingKeptConnection();
}

void TForm1::WatchKeptConnection() {
  StopWatchingKeptConnection();
  const int fd = NetHTTP1.KeptConnectionHandle();
  if (fd < 0 || !WindowSystemExists()) return;
  m_keptConnectionWatch = WindowSystem().Watches().Add(fd, POLLIN, [this] {
    // Nothing is due between requests: the service closed the connection
    // (or broke it), and the next request opens a fresh one.
    StopWatchingKeptConnection();
    NetHTTP1.Disconnect();
  });
}

void TForm1::StopWatchingKeptConnection() {
  if (!m_keptConnectionWatch) return;
  if (WindowSystemExists()) WindowSystem().Watches().Remove(m_keptConnectionWatch);
  m_keptConnectionWatch = 0;
}

void TForm1::FormCreate(TObject*) {
  // A file that cannot be read is reported once, after the window has been set
  // up as without a file.
  std::exception_ptr unreadable;
  try {
    LoadCredentials();
  } catch (const EFOpenError&) {
    unreadable = std::current_exception();
  }
  Page->SetActivePageIndex(0);
  ksSkinTabSheet2->SetTabVisible(false);
  ksSkinTabSheet1->SetTabVisible(true);
  // The keyboard starts where the user types next: a remembered login needs only Enter.
  SetActiveControl(loginedit->Caption().empty() ? static_cast<TWinControl*>(loginedit)
                                                : static_cast<TWinControl*>(passedit));
  if (unreadable) std::rethrow_exception(unreadable);
}

void TForm1::LoadCredentials() {
  if (!FileExists(CredentialsPath)) return;
  // Read before anything is set, so that a failed read leaves the fields as they were.
  Credentials remembered = ReadCredentials(CredentialsPath);
  zap->SetChecked(true);
  loginedit->SetCaption(remembered.login);
  passedit->SetText(remembered.password);
}

void TForm1::SaveCredentials() {
  WriteCredentials(CredentialsPath, {CurrentLogin, CurrentPassword});
}

void TForm1::ShowFootballPage() {
  // The Football tab comes before the About tab goes: with no tab in the row
  // for a moment the page control would show no page, and the keyboard, which
  // leaves a page as it hides, would pass through the tab list on its way to
  // the table (a screen reader would announce each stop).
  ksSkinTabSheet2->SetTabVisible(true);
  Page->SetActivePageIndex(1);
  ksSkinTabSheet1->SetTabVisible(false);
  // The keys go to the match table, not to a field on the page that went away.
  if (NG->CanFocus()) NG->SetFocus();
}

void TForm1::logbClick(TObject*) {
  const std::string host = ServiceHost();
  const VersionProbe probe = ProbeVersion(VersionProbeUrl(host));
  if (probe.answer == VersionProbe::Answer::Unreachable) {
    // Nothing answered: the window and what was typed stay for another try.
    ShowMessage(ServiceUnreachableMessage(host, probe.reason));
    return;
  }
  if (probe.answer == VersionProbe::Answer::Outdated) {
    ShowMessage(UpdateMessage());
    OpenUrl(UpdatePageUrl());
    Close();
    return;
  }
  CurrentLogin = loginedit->Caption();
  CurrentPassword = passedit->Text();
  // A failed request counts with what it delivered.
  const std::string response = RequestFeed().text;
  if (IsRefusedLogin(response)) {
    ShowMessage(kAuthorizationFailed);
    return;
  }
  if (zap->Checked()) {
    SaveCredentials();
  } else {
    DeleteFile(CredentialsPath);
  }
  ShowFootballPage();
  LoadMatches();
}

TForm1::FeedResponse TForm1::RequestFeed() {
  FeedResponse response;
  // The request may end the kept connection or open another.
  StopWatchingKeptConnection();
  try {
    NetHTTP1.Get(LoginUrl(ServiceHost(), CurrentLogin, CurrentPassword), response.text);
  } catch (const ENetSocketError& e) {
    response.failure = e.Message();
    if (std::string reason = NoAnswerReason(e.LastError()); !reason.empty())
      response.noAnswer = reason;
  } catch (const Exception& e) {
    response.failure = e.Message();
  } catch (const std::bad_alloc&) {
    // Not a network failure: the error box reports it and the window goes on.
    throw EOutOfResources("Out of memory");
  } catch (const std::exception& e) {
    // Not a network failure either, so not swallowed with them: the error box
    // reports it, and the window goes on.
    throw Exception(e.what());
  }
  WatchKeptConnection();
  return response;
}

void TForm1::LoadMatches() {
  NG->ClearRows();
  // The document is what arrived, also when the request failed.
  ShowMatchFeed(RequestFeed().text, *NG, *fcount, ShowMessage);
}

void TForm1::ReloadMatches() {
  const int selectedRow = NG->SelectedRow();
  const std::u16string selectedId = selectedRow >= 0 ? NG->Cells(ng::kId, selectedRow) : u"";
  const int selectedColumn = NG->SelectedColumn();
  const int topRow = NG->TopRow();
  FeedResponse response = RequestFeed();
  if (response.noAnswer) {
    // As at the login: a clear word on what went wrong, the window as it was.
    ShowMessage(ServiceUnreachableMessage(ServiceHost(), *response.noAnswer, "F5"));
    return;
  }
  if (response.failure) {
    ShowMessage(*response.failure);
    return;
  }
  if (IsRefusedFeed(response.text)) {
    ShowMessage(AuthorisationFailedMessage());
    return;
  }
  NG->ClearRows();
  try {
    ShowMatchFeed(response.text, *NG, *fcount, ShowMessage);
  } catch (...) {
    // A feed that fails part-way keeps the rows that arrived: the count, the
    // order and the details follow them before the error is reported.
    ShowReloadedRows(selectedId, selectedColumn, topRow);
    throw;
  }
  ShowReloadedRows(selectedId, selectedColumn, topRow);
}

void TForm1::ShowReloadedRows(const std::u16string& selectedId, int col, int topRow) {
  // A day without matches shows its count too.
  fcount->SetCaption("Count: " + IntToStr(NG->RowCount()));
  // The rows come back in the order the user chose by a header.
  for (int c = 0; c < NG->Columns().Count(); ++c) {
    if (NG->Columns().Items(c)->Sorted()) NG->SortByColumn(c);
  }
  SelectMatchById(selectedId, col, topRow);
}

void TForm1::SelectMatchById(const std::u16string& id, int col, int topRow) {
  if (!id.empty()) {
    for (int row = 0; row < NG->RowCount(); ++row) {
      if (NG->Cells(ng::kId, row) != id) continue;
      NG->SetTopRow(std::min(topRow, row));
      NG->SelectCell(col, row);  // the details follow
      NG->ScrollToRow(row);
      return;
    }
  }
  ClearMatchDetails();
}

void TForm1::ClearMatchDetails() {
  MG->ClearRows();
  NS->ClearRows();
  prpr->SetCaption("0%");
}

void TForm1::CopyMatches(CopyScope scope) {
  std::vector<int> rows;
  if (scope == CopyScope::WholeTable) {
    for (int row = 0; row < NG->RowCount(); ++row) rows.push_back(row);
  } else if (NG->SelectedRow() >= 0) {
    rows.push_back(NG->SelectedRow());
  } else {
    return;  // nothing selected: the clipboard keeps what it held
  }
  WindowSystem().SetClipboardText(MatchRowsText(*NG, rows));
}

void TForm1::ConnectUserKeys() {
  for (TWinControl* field :
       {static_cast<TWinControl*>(loginedit), static_cast<TWinControl*>(passedit)}) {
    field->OnKeyPress = [this](TObject*, char32_t& key) { LoginFieldKeyPress(key); };
  }
  // The skinned frame answers Alt+Space through the same event: it keeps its turn.
  TShortCutEvent frameShortCut = OnShortCut;
  OnShortCut = [this, frameShortCut](TMsg& msg, bool& handled) {
    FormShortCut(msg, handled);
    if (!handled && frameShortCut) frameShortCut(msg, handled);
  };
  // The details follow the selected match whatever moved it: a click of any
  // button, a key, F5's reselection.
  NG->OnSelectionMoved = [this](TObject*, int, int row) {
    if (row >= 0) ShowMatchDetails(row);
  };
  NG->OnKeyDown = [this](TObject*, std::uint16_t& key, TShiftState) { MatchTableKeyDown(key); };
}

void TForm1::MatchTableKeyDown(std::uint16_t& key) {
  // The grid moves only a selection it has. Right after a login nothing is
  // selected yet, and a key that walks the rows starts at the first match.
  if (key != VK_DOWN && key != VK_UP && key != VK_NEXT && key != VK_PRIOR) return;
  if (NG->SelectedRow() >= 0 || NG->RowCount() == 0) return;
  NG->SelectFirstRow();  // the details follow
  if (NG->SelectedRow() >= 0) NG->ScrollToRow(NG->SelectedRow());
  key = 0;  // the grid's own move would take it one step further
}

void TForm1::LoginFieldKeyPress(char32_t& key) {
  if (key != '\r' || Page->ActivePage() != ksSkinTabSheet1) return;
  // Enter logs in as the LOGIN button does; the field still tells the form of
  // the key, as it does of Esc.
  logbClick(logb);
}

void TForm1::FormShortCut(TMsg& msg, bool& handled) {
  if (msg.message != WM_KEYDOWN || Page->ActivePage() != ksSkinTabSheet2) return;
  const TShiftState shift = KeyboardShiftState() & (ssShift | ssCtrl | ssAlt);
  if (msg.wParam == kReloadKey && shift == 0) {
    handled = true;
    ReloadMatches();
  } else if (msg.wParam == 'C' && (shift == ssCtrl || shift == (ssCtrl | ssShift))) {
    handled = true;
    CopyMatches(shift == ssCtrl ? CopyScope::SelectedMatch : CopyScope::WholeTable);
  }
}

void TForm1::NGCellClick(TObject*, int, int row) {
  ShowMatchDetails(row);
}

void TForm1::ShowMatchDetails(int row) {
  FillMatchDetails(MatchDetailPanel{*NG, *MG, *NS, *prpr}, row);
}

}  // namespace kx
