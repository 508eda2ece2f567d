/*
 * Turns a feed document of match elements into MatchRecord values and, through ShowMatchFeed, into
 * rows of the match table. ReadMatchFeed first rejects a refused or match-less document. It then
 * narrows the text to the part spanned by the first maxMatches elements and indexes every known
 * tag's position in one forward pass. Each element's 25 tags are found by binary searches in that
 * index rather than by rescanning the text. One array of slots is reused across elements, and a
 * running text total is checked against a budget. ExtractTag is the plain scanning form of the
 * same rule for a single tag.
 */
#include "app/match_feed.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/match_table.h"
#include "grid/data_grid.h"
#include "platform/base/number_conv.h"
#include "platform/base/strings.h"
#include "platform/forms/controls.h"

namespace kx {

namespace {

constexpr std::string_view kMatchOpen = "<match";
constexpr std::string_view kMatchClose = "</match>";
constexpr std::size_t kTagCount = kMatchTags.size();
// Bounds the name window in FeedIndex; a longer name between "<" and ">" is never looked up.
constexpr std::size_t kLongestTag = 6;  // "countv"
// The element starts after these bytes of its "<match", with the letters "ch".
constexpr std::size_t kElementSkip = 4;
// Tags 10 to 25 are counters: empty ones read "0".
constexpr std::size_t kFirstCounter = 9;
// Tags 4 to 25 are trimmed.
constexpr std::size_t kFirstTrimmed = 3;

// Exact comparison over all 25 names; "match" is not among them, so match tags return -1.
int TagIndex(std::string_view name) {
  for (std::size_t i = 0; i < kTagCount; ++i) {
    if (kMatchTags[i] == name) return static_cast<int>(i);
  }
  return -1;
}

// Where every tag of interest stands in the document, found in one pass, so
// that each element is read by binary searches instead of scanning its text
// (an element without "</match>" may span the rest of the document).
class FeedIndex {
 public:
  explicit FeedIndex(std::string_view doc) {
    // The scan moves forward, so every position list is filled in ascending order. That sorted
    // order is what lets FirstAtOrAfter use lower_bound.
    for (std::size_t at = doc.find('<'); at != std::string_view::npos; at = doc.find('<', at + 1)) {
      std::string_view rest = doc.substr(at);
      if (rest.starts_with(kMatchOpen)) matchOpens.push_back(at);
      if (rest.starts_with(kMatchClose)) matchCloses.push_back(at);
      bool closing = rest.size() > 1 && rest[1] == '/';
      std::size_t nameStart = closing ? 2 : 1;
      // The '>' must fall within kLongestTag bytes of the name start. For "</countv>", nameStart
      // is 2, the window is the 9 bytes of the tag itself, and '>' is found at 8.
      std::size_t gt = rest.substr(0, nameStart + kLongestTag + 1).find('>', nameStart);
      if (gt == std::string_view::npos) continue;
      int tag = TagIndex(rest.substr(nameStart, gt - nameStart));
      if (tag < 0) continue;
      (closing ? closes : opens)[static_cast<std::size_t>(tag)].push_back(at);
    }
  }

  static std::size_t FirstAtOrAfter(const std::vector<std::size_t>& list, std::size_t from) {
    auto it = std::lower_bound(list.begin(), list.end(), from);
    return it == list.end() ? std::string_view::npos : *it;
  }

  std::vector<std::size_t> matchOpens;
  std::vector<std::size_t> matchCloses;
  std::array<std::vector<std::size_t>, kTagCount> opens;
  std::array<std::vector<std::size_t>, kTagCount> closes;
};

// ExtractTag on the element doc[begin, end), through the index.
void ExtractIndexedTag(std::string_view doc, const FeedIndex& index, std::size_t tag,
                       std::size_t begin, std::size_t end, std::string& slot) {
  // The length of "<" + name + ">": 5 for "kf1". The closing tag is one byte longer.
  std::size_t openLength = kMatchTags[tag].size() + 2;
  std::size_t open = FeedIndex::FirstAtOrAfter(index.opens[tag], begin);
  // The opening tag must fit wholly before the element's end, as it would in a search of
  // doc[begin, end).
  if (open == std::string_view::npos || open + openLength > end) {
    slot.clear();
    return;
  }
  std::size_t textStart = open + openLength;
  std::size_t close = FeedIndex::FirstAtOrAfter(index.closes[tag], textStart);
  // If no closing tag fits inside the element, the slot keeps the previous element's text.
  if (close == std::string_view::npos || close + openLength + 1 > end) return;
  slot.assign(doc.substr(textStart, close - textStart));
}

std::size_t TextSize(const std::array<std::string, kTagCount>& slots) {
  std::size_t size = 0;
  for (const std::string& slot : slots) size += slot.size();
  return size;
}

MatchRecord RecordFromSlots(const std::array<std::string, kTagCount>& slots) {
  std::array<std::string, kTagCount> fields;
  for (std::size_t i = 0; i < kTagCount; ++i) {
    // Trimming runs before the "0" rule, so a counter holding only spaces also becomes "0".
    fields[i] = i >= kFirstTrimmed ? std::string(Trim(slots[i])) : slots[i];
    if (i >= kFirstCounter && fields[i].empty()) fields[i] = "0";
  }
  // Fields are moved into the aggregate in kMatchTags order, which is the declaration order of
  // MatchRecord's members.
  auto take = [&fields](std::size_t i) { return std::move(fields[i]); };
  return MatchRecord{take(0),  take(1),  take(2),  take(3),  take(4),  take(5),  take(6),
                     take(7),  take(8),  take(9),  take(10), take(11), take(12), take(13),
                     take(14), take(15), take(16), take(17), take(18), take(19), take(20),
                     take(21), take(22), take(23), take(24)};
}

}  // namespace

// Only the first opening tag counts. Its closing tag is searched for after it, so
// "<x>a</x><x>b</x>" yields "a".
void ExtractTag(std::string_view data, std::string_view name, std::string& slot) {
  std::string open = "<" + std::string(name) + ">";
  std::size_t at = data.find(open);
  if (at == std::string_view::npos) {
    slot.clear();
    return;
  }
  std::string_view rest = data.substr(at + open.size());
  std::size_t close = rest.find("</" + std::string(name) + ">");
  if (close == std::string_view::npos) return;
  slot.assign(rest.substr(0, close));
}

bool IsRefusedLogin(std::string_view firstResponse) {
  return firstResponse.find("Fail") != std::string_view::npos;
}

// "Failed" anywhere counts, match texts included, and ReadMatchFeed applies this test before
// anything else.
bool IsRefusedFeed(std::string_view document) {
  return document.find("Failed") != std::string_view::npos;
}

namespace {

// The part of the document that the first maxMatches elements span, up to the
// "</match>" that ends the last of them; cut tells whether elements follow.
std::string_view ShownPart(std::string_view document, std::size_t maxMatches, bool& cut) {
  cut = false;
  std::size_t last = std::string_view::npos;
  std::size_t at = document.find(kMatchOpen);
  // last ends at the start of the maxMatches-th element, and at at the next one, if it exists.
  for (std::size_t n = 0; at != std::string_view::npos && n < maxMatches; ++n) {
    last = at;
    at = document.find(kMatchOpen, at + 1);
  }
  // At most maxMatches elements: the whole document is shown and cut stays false.
  if (at == std::string_view::npos) return document;
  cut = true;
  // last is still npos only when maxMatches is 0, so nothing is shown.
  if (last == std::string_view::npos) return {};
  std::size_t close = document.find(kMatchClose, last + kElementSkip);
  if (close == std::string_view::npos) return document.substr(0, at);
  // An element that has no closing tag of its own ends at a later one. For example, with
  // maxMatches 2, opens at 0, 50 and 100, and the only close at 140, the shown part is [0, 148),
  // so element 2 ends at 140 exactly as it does in the full document.
  return document.substr(0, std::max(at, close + kMatchClose.size()));
}

}  // namespace

FeedOutcome ReadMatchFeed(std::string_view document,
                          const std::function<void(const MatchRecord&)>& onRecord,
                          std::size_t maxMatches) {
  if (IsRefusedFeed(document)) return FeedOutcome::Refused;
  if (document.find(kMatchOpen) == std::string_view::npos) return FeedOutcome::NoMatches;
  bool cut = false;
  // Only the shown part is indexed: the index of a longer document would cost
  // memory for elements that are never read.
  const std::string_view shown = ShownPart(document, maxMatches, cut);
  FeedIndex index(shown);
  std::array<std::string, kTagCount> slots;
  // The shown part may include the start of the next element, so the count is capped at
  // maxMatches.
  const std::size_t count = std::min(maxMatches, index.matchOpens.size());
  const std::size_t textBudget = 2 * document.size() + kFeedTextSlack;
  std::size_t text = 0;
  for (std::size_t k = 0; k < count; ++k) {
    std::size_t begin = index.matchOpens[k] + kElementSkip;
    std::size_t end = FeedIndex::FirstAtOrAfter(index.matchCloses, begin);
    // With end equal to begin, every opening tag fails the fit check. All slots are cleared, and
    // the counters then read "0".
    if (end == std::string_view::npos) end = begin;  // no "</match>": an empty element
    for (std::size_t tag = 0; tag < kTagCount; ++tag) {
      ExtractIndexedTag(shown, index, tag, begin, end, slots[tag]);
    }
    text += TextSize(slots);
    // Text totals are checked before the callback runs, so the records before element k have
    // already been delivered when this throws.
    if (text > textBudget) {
      throw EFeedMalformed(
          "The feed is malformed: its matches repeat more text than it holds. "
          "Shown: " +
          std::to_string(k) + " of " + std::to_string(count) + ".");
    }
    onRecord(RecordFromSlots(slots));
  }
  return cut ? FeedOutcome::Cut : FeedOutcome::Read;
}

std::size_t CountMatchElements(std::string_view document) {
  std::size_t count = 0;
  // Counts every "<match" prefix, whether or not it is followed by a closing tag.
  for (std::size_t at = document.find(kMatchOpen); at != std::string_view::npos;
       at = document.find(kMatchOpen, at + 1)) {
    ++count;
  }
  return count;
}

std::string AuthorisationFailedMessage() {
  // The text is kept as UTF-8 and converted through UTF-16 to the system code page.
  return WideToAnsi(Utf8ToUtf16("Ошибка авторизации!"));
}

void ShowMatchFeed(std::string_view document, TDataGrid& table, TControl& countLabel,
                   const std::function<void(const std::string&)>& showMessage,
                   std::size_t maxMatches) {
  FeedOutcome outcome = ReadMatchFeed(
      document, [&table](const MatchRecord& record) { AddMatchRow(table, record); }, maxMatches);
  // A refusal leaves both the table and the count label untouched.
  if (outcome == FeedOutcome::Refused) {
    showMessage(AuthorisationFailedMessage());
    return;
  }
  if (outcome == FeedOutcome::NoMatches) return;
  // Counts every row of the table, including rows that were there before this call.
  countLabel.SetCaption("Count: " + IntToStr(table.RowCount()));
  // The exception comes after the label is set, so the rows shown and their count remain. When cut
  // is true, a (maxMatches + 1)-th "<match" exists, so all - maxMatches is at least 1: for
  // example, 100003 elements give "Left out: 3."
  if (outcome == FeedOutcome::Cut) {
    const std::size_t all = CountMatchElements(document);
    throw EFeedTooLong("The feed holds " + std::to_string(all) + " matches; only the first " +
                       std::to_string(maxMatches) +
                       " are shown. Left out: " + std::to_string(all - maxMatches) + ".");
  }
}

}  // namespace kx
