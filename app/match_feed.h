#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/base/exception.h"

namespace kx {

class TDataGrid;
class TControl;

// One match of the feed: 25 texts named after the tags that carry them.
struct MatchRecord {
  std::string id, date, time, home, away, liga, kf1, kf2, kf3;
  std::string p1, x, p2, t05, t15, t25, oz, count;
  std::string p1v, xv, p2v, t05v, t15v, t25v, ozv, countv;
};

// The tags of a match element in reading order.
inline constexpr std::array<std::string_view, 25> kMatchTags{
    "id", "date", "time", "home", "away", "liga", "kf1",   "kf2",   "kf3",
    "p1", "x",    "p2",   "t05",  "t15",  "t25",  "oz",    "count", "p1v",
    "xv", "p2v",  "t05v", "t15v", "t25v", "ozv",  "countv"};

// Reads the text of the first element called name in data into slot: empty when
// data has no opening tag, unchanged when the opening tag has no closing tag after it.
void ExtractTag(std::string_view data, std::string_view name, std::string& slot);

// The service's two refusal rules, which differ on purpose and live side by side:
// the login flow reads the first answer of a login as refused when it holds
// "Fail" anywhere ("Failed" included) ...
bool IsRefusedLogin(std::string_view firstResponse);
// ... and the feed reader reads a document as refused when it holds "Failed".
bool IsRefusedFeed(std::string_view document);

// The most matches a feed shows. A row costs the table about 1.6 KB, so a
// bounded feed cannot take the memory of the machine; a day has far fewer.
inline constexpr std::size_t kMaxFeedMatches = 100'000;

enum class FeedOutcome {
  Refused,    // the document says "Failed": the service refused the login
  NoMatches,  // the document holds no "<match"
  Read,       // every match element went to the callback
  Cut         // the first maxMatches elements went to the callback, the rest did not
};

// Cuts a feed document into match elements and hands the record of each, in
// document order, to onRecord. Every "<match" starts an element, which ends
// before the first "</match>" after it (empty without one); a tag opened but
// not closed in an element keeps the text of the element before. At most
// maxMatches elements are read, and the records carry at most twice the
// document's size plus kFeedTextSlack of text (EFeedMalformed beyond), so the
// reading runs in time linear in the document's size. An exception of onRecord
// ends the reading.
FeedOutcome ReadMatchFeed(std::string_view document,
                          const std::function<void(const MatchRecord&)>& onRecord,
                          std::size_t maxMatches = kMaxFeedMatches);

// Elements that share their end or miss their closing tags can hand the same
// text to many records; the records of one document may carry at most twice
// its size plus this much text before the reading stops with EFeedMalformed.
inline constexpr std::size_t kFeedTextSlack = 16u << 20;

// The number of match elements in a document: its occurrences of "<match".
std::size_t CountMatchElements(std::string_view document);

// A feed with more matches than are shown; the rows shown stay.
class EFeedTooLong : public Exception {
  using Exception::Exception;
};

// A feed whose matches repeat far more text than it holds: the rows read so
// far stay.
class EFeedMalformed : public Exception {
  using Exception::Exception;
};

// What the feed loader does with a fetched document: on a refusal shows the
// authorisation message and stops; otherwise adds a row of table per match and
// sets countLabel's caption to "Count: " and the row count. The table is not
// cleared here (the loader clears it before the fetch). A conversion error of a
// row leaves the rows so far and reaches the caller. A document of more than
// maxMatches matches shows the first ones, counted, and then raises
// EFeedTooLong, which says how many were left out.
void ShowMatchFeed(std::string_view document, TDataGrid& table, TControl& countLabel,
                   const std::function<void(const std::string&)>& showMessage,
                   std::size_t maxMatches = kMaxFeedMatches);

// The message of a refused login, in the system code page.
std::string AuthorisationFailedMessage();

}  // namespace kx
