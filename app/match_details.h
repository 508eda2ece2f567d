#pragma once

namespace kx {

class TComponent;
class TControl;
class TCustomImageList;
class TDataGrid;

// The columns of the strip MG, which names the match.
namespace mg {
inline constexpr int kFlag = 0;
inline constexpr int kLeague = 1;
inline constexpr int kTime = 2;
inline constexpr int kHome = 3;
inline constexpr int kAway = 4;
}  // namespace mg

// Gives the strip MG its five columns (flag, league, time, home, away) and options.
void DefineDetailStrip(TDataGrid& strip, TComponent* owner, TCustomImageList* flags);
// Gives the grid NS its nine columns (row caption, the seven outcomes, the count).
void DefineDetailGrid(TDataGrid& details, TComponent* owner);

// The panel below the match table, filled from one of its rows.
struct MatchDetailPanel {
  TDataGrid& table;    // NG
  TDataGrid& strip;    // MG
  TDataGrid& details;  // NS
  TControl& percent;   // prpr
};

// Fills the panel from row of the match table: the strip names the match, the
// grid sets its differences, odds, current season and three-season averages
// side by side with their colours, and the percent label shows its percent.
// (The match table's cell click, NGCellClick, and its moved selection come here.)
void FillMatchDetails(const MatchDetailPanel& panel, int row);

}  // namespace kx
