#include "app/match_feed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/base/strings.h"

namespace kx {
namespace {

std::vector<std::string> Fields(const MatchRecord& r) {
  return {r.id, r.date, r.time, r.home, r.away, r.liga, r.kf1,   r.kf2,   r.kf3,
          r.p1, r.x,    r.p2,   r.t05,  r.t15,  r.t25,  r.oz,    r.count, r.p1v,
          r.xv, r.p2v,  r.t05v, r.t15v, r.t25v, r.ozv,  r.countv};
}

std::vector<MatchRecord> Read(std::string_view document, FeedOutcome* outcome = nullptr) {
  std::vector<MatchRecord> records;
  FeedOutcome o = ReadMatchFeed(document, [&](const MatchRecord& r) { records.push_back(r); });
  if (outcome) *outcome = o;
  return records;
}

// The loading steps written out as plainly as they are described, with the
// remaining document copied at every step: the reference for the fast reader.
std::vector<std::vector<std::string>> ReferenceRead(std::string document) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> slots(kMatchTags.size());
  std::string rest = document;
  for (std::size_t p = rest.find("<match"); p != std::string::npos; p = rest.find("<match")) {
    rest = rest.substr(p + 4);
    std::size_t q = rest.find("</match>");
    std::string element = q == std::string::npos ? std::string() : rest.substr(0, q);
    std::vector<std::string> row;
    for (std::size_t i = 0; i < kMatchTags.size(); ++i) {
      ExtractTag(element, kMatchTags[i], slots[i]);
      std::string field = i >= 3 ? std::string(Trim(slots[i])) : slots[i];
      if (i >= 9 && field.empty()) field = "0";
      row.push_back(field);
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(ExtractTag, FirstElementWinsAndAnUnclosedTagKeepsTheSlot) {
  std::string slot = "old";
  ExtractTag("<p1>12</p1><p1>13</p1>", "p1", slot);
  EXPECT_EQ(slot, "12");
  ExtractTag("<p1v>7</p1v>", "p1", slot);  // ">" is part of the name's tag
  EXPECT_EQ(slot, "");
  slot = "kept";
  ExtractTag("<home>Lazio", "home", slot);
  EXPECT_EQ(slot, "kept");
  ExtractTag("<home></home>", "home", slot);
  EXPECT_EQ(slot, "");
  slot = "kept";
  ExtractTag("</home><home>", "home", slot);  // a closing tag before the opening one does not count
  EXPECT_EQ(slot, "kept");
}

TEST(MatchFeed, OneSparseElementGivesTextsAndZeroCounters) {
  auto rows = Read("Today's feed <match><id>7</id><home> A </home></match> bye");
  ASSERT_EQ(rows.size(), 1u);
  std::vector<std::string> f = Fields(rows[0]);
  EXPECT_EQ(f[0], "7");
  EXPECT_EQ(f[3], "A");
  for (std::size_t i = 9; i < 25; ++i) EXPECT_EQ(f[i], "0") << kMatchTags[i];
  for (std::size_t i : {1u, 2u, 4u, 5u, 6u, 7u, 8u}) EXPECT_EQ(f[i], "") << kMatchTags[i];
}

TEST(MatchFeed, UnclosedTagsRepeatThePreviousElementAndTrimmingFollowsTheFieldRules) {
  auto rows = Read(
      "<match><id> 5 </id><away>Roma</away><p1>  </p1><time> 18:00 </time></match>"
      "<match><id>6</id><away>Milan</match>");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].id, " 5 ");        // id is not trimmed
  EXPECT_EQ(rows[0].time, " 18:00 ");  // nor is the time
  EXPECT_EQ(rows[0].p1, "0");          // only spaces: trimmed to empty, then "0"
  EXPECT_EQ(rows[1].away, "Roma");     // opened, never closed: the slot keeps its text
  EXPECT_EQ(rows[1].p1, "0");          // no p1 tag at all: emptied
}

TEST(MatchFeed, EveryMatchPrefixStartsAnElement) {
  auto rows = Read("<matches><id>1</id>");  // no "</match>": an empty element
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].id, "");
  EXPECT_EQ(rows[0].countv, "0");
  rows = Read("<matches><match><id>1</id></match></matches>");
  ASSERT_EQ(rows.size(), 2u);  // "<matches" runs on to the first "</match>"
  EXPECT_EQ(rows[0].id, "1");
  EXPECT_EQ(rows[1].id, "1");
}

TEST(MatchFeed, AMissingEndRunsOnToTheNextElementsEnd) {
  auto rows = Read("<match><home>A</home><match><home>B</home><away>C</away></match>");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].home, "A");
  EXPECT_EQ(rows[0].away, "C");  // the first element's span holds the second
  EXPECT_EQ(rows[1].home, "B");
}

TEST(MatchFeed, RefusalsAndDocumentsWithoutMatchesGiveNoRecords) {
  FeedOutcome outcome{};
  EXPECT_TRUE(Read("<match><id>1</id></match> Failed", &outcome).empty());
  EXPECT_EQ(outcome, FeedOutcome::Refused);
  EXPECT_TRUE(Read("nothing today", &outcome).empty());
  EXPECT_EQ(outcome, FeedOutcome::NoMatches);
  EXPECT_TRUE(Read("", &outcome).empty());
  EXPECT_EQ(outcome, FeedOutcome::NoMatches);
  Read("<Match><id>1</id></match>", &outcome);  // case-sensitive
  EXPECT_EQ(outcome, FeedOutcome::NoMatches);
}

TEST(MatchFeed, TheLoginsRefusalRuleIsWiderThanTheFeeds) {
  // "Fail" alone refuses a login but not a feed; "Failed" refuses both; case counts.
  EXPECT_TRUE(IsRefusedLogin("Login Fail"));
  EXPECT_FALSE(IsRefusedFeed("Login Fail"));
  EXPECT_TRUE(IsRefusedLogin("<b>Failed</b>"));
  EXPECT_TRUE(IsRefusedFeed("<b>Failed</b>"));
  EXPECT_FALSE(IsRefusedLogin("failed"));
  EXPECT_FALSE(IsRefusedFeed("failed"));
}

TEST(MatchFeed, TheFastReaderAgreesWithThePlainReadingOnRandomDocuments) {
  // Pieces that make every rule meet every other: element bounds, tags of all
  // names opened and closed in any order, look-alike names, spaces and text.
  std::vector<std::string> pieces{"<match", "</match>", "<matches>", "ch", " ",   "x",     "12",
                                  " 7 ",    "<",        ">",         "</", "<ma", "match>"};
  for (std::string_view tag : kMatchTags) {
    pieces.push_back("<" + std::string(tag) + ">");
    pieces.push_back("</" + std::string(tag) + ">");
  }
  std::mt19937 random(20261209);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  std::uniform_int_distribution<int> length(0, 120);
  for (int round = 0; round < 400; ++round) {
    std::string document;
    for (int i = length(random); i > 0; --i) document += pieces[pick(random)];
    std::vector<std::vector<std::string>> fast;
    ReadMatchFeed(document, [&](const MatchRecord& r) { fast.push_back(Fields(r)); });
    if (document.find("Failed") != std::string::npos) continue;
    ASSERT_EQ(fast, ReferenceRead(document)) << document;
  }
}

TEST(MatchFeed, ABoundedReadingReadsTheFirstElementsAsTheWholeReadingDoes) {
  std::vector<std::string> pieces{"<match", "</match>", "<matches>", "x", "<home>", "</home>",
                                  "<id>",   "</id>",    "<p1>",      "7", "<away>", "</away>"};
  std::mt19937 random(4711);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  std::uniform_int_distribution<int> length(0, 60);
  for (int round = 0; round < 300; ++round) {
    std::string document;
    for (int i = length(random); i > 0; --i) document += pieces[pick(random)];
    const std::vector<std::vector<std::string>> whole = ReferenceRead(document);
    for (std::size_t bound : {0u, 1u, 2u, 3u}) {
      std::vector<std::vector<std::string>> read;
      FeedOutcome outcome = ReadMatchFeed(
          document, [&](const MatchRecord& r) { read.push_back(Fields(r)); }, bound);
      if (whole.empty()) continue;
      const std::size_t shown = std::min(bound, whole.size());
      ASSERT_EQ(read, std::vector<std::vector<std::string>>(whole.begin(), whole.begin() + shown))
          << bound << " of " << document;
      EXPECT_EQ(outcome, whole.size() > bound ? FeedOutcome::Cut : FeedOutcome::Read) << document;
    }
    EXPECT_EQ(CountMatchElements(document), whole.size()) << document;
  }
}

TEST(MatchFeed, AFeedIsCutAfterAHundredThousandMatches) {
  std::string document;
  for (int i = 0; i < 100'001; ++i) document += "<match><id>" + std::to_string(i) + "</id></match>";
  std::size_t records = 0;
  std::string last;
  FeedOutcome outcome = ReadMatchFeed(document, [&](const MatchRecord& r) {
    ++records;
    last = r.id;
  });
  EXPECT_EQ(outcome, FeedOutcome::Cut);
  EXPECT_EQ(records, 100'000u);
  EXPECT_EQ(last, "99999");
  EXPECT_EQ(CountMatchElements(document), 100'001u);
}

// Two thousand elements that all end at one "</match>" after a large home
// name: read literally, each record would carry the whole name (a gigabyte
// from half a megabyte of feed).
TEST(MatchFeed, MatchesThatRepeatFarMoreTextThanTheFeedHoldsStopTheReading) {
  std::string document;
  for (int i = 0; i < 2000; ++i) document += "<match";
  document += "<home>" + std::string(512 * 1024, 'h') + "</home></match>";
  std::size_t records = 0;
  std::size_t text = 0;
  try {
    ReadMatchFeed(document, [&](const MatchRecord& r) {
      ++records;
      text += r.home.size();
    });
    FAIL() << "no error";
  } catch (const EFeedMalformed& e) {
    EXPECT_EQ(e.Message(),
              "The feed is malformed: its matches repeat more text than it holds. "
              "Shown: " +
                  std::to_string(records) + " of 2000.");
  }
  EXPECT_GT(records, 0u);
  EXPECT_LE(text, 2 * document.size() + kFeedTextSlack);
}

// A feed whose elements miss their closing tags repeats short texts from one
// record to the next, well within the bound.
TEST(MatchFeed, RepeatedShortTextsOfAnOrdinaryFeedAreRead) {
  std::string document = "<match><home>Home United</home></match>";
  for (int i = 0; i < 50'000; ++i) document += "<match><home>x</match>";
  std::size_t records = 0;
  EXPECT_EQ(ReadMatchFeed(document,
                          [&](const MatchRecord& r) {
                            ++records;
                            EXPECT_EQ(r.home, "Home United");
                          }),
            FeedOutcome::Read);
  EXPECT_EQ(records, 50'001u);
}

TEST(MatchFeed, AnExceptionOfTheCallbackEndsTheReading) {
  int seen = 0;
  auto throwing = [&](const MatchRecord&) {
    if (++seen == 2) throw std::runtime_error("stop");
  };
  EXPECT_THROW(ReadMatchFeed("<match></match><match></match><match></match>", throwing),
               std::runtime_error);
  EXPECT_EQ(seen, 2);
}

TEST(MatchFeed, TheRefusalMessageIsInTheSystemCodePage) {
  EXPECT_EQ(AnsiToWide(AuthorisationFailedMessage()), Utf8ToUtf16("Ошибка авторизации!"));
}

}  // namespace
}  // namespace kx
