/*
 * Checks how ObjectPaths names accessible objects and finds them again from a path. The root and
 * the null object have fixed paths; other objects get a number once and keep it, while table cells
 * and headers are named by the table's path plus their child index, are made again on Resolve and
 * are never numbered. Malformed paths, indices out of range and forgotten defunct objects resolve
 * to null, and a number is never given out twice.
 */
#include "platform/a11y/atspi/object_paths.h"

#include <gtest/gtest.h>

#include "tests/a11y/fake_model.h"

namespace kx::atspi {
namespace {

using test::FakeApplication;

TEST(ObjectPathsTest, ObjectsKeepTheirNumberedPathAndResolveBackToThemselves) {
  FakeApplication app;
  ObjectPaths paths(app.root);
  EXPECT_EQ(paths.PathOf(app.root), "/org/a11y/atspi/accessible/root");
  // Null has its own path, which is not a numbered one.
  EXPECT_EQ(paths.PathOf(nullptr), "/org/a11y/atspi/null");
  std::string frame = paths.PathOf(app.frame);
  std::string login = paths.PathOf(app.login);
  EXPECT_NE(frame, login);
  // Asking again gives the same path; a number is given once per object.
  EXPECT_EQ(paths.PathOf(app.frame), frame);
  EXPECT_EQ(paths.Resolve(frame), app.frame);
  EXPECT_EQ(paths.Resolve(login), app.login);
  EXPECT_EQ(paths.Resolve("/org/a11y/atspi/accessible/root"), app.root);
}

// A table's cells are named by the table and their index, made again on request,
// so naming every cell of a huge table numbers nothing new.
TEST(ObjectPathsTest, CellsOfATableAreNamedByTheTableWithoutBeingKept) {
  FakeApplication app(100'000, 32);
  ObjectPaths paths(app.root);
  std::string table = paths.PathOf(app.table);
  AccessiblePtr cell = app.table->CellAt(99'999, 31);
  std::string cellPath = paths.PathOf(cell);
  // The index counts the 32 headers first: row 99999, column 31 is child 32 + 99999 * 32 + 31.
  EXPECT_EQ(cellPath, table + "_" + std::to_string(32 + 99'999 * 32 + 31));
  for (int row = 0; row < 1000; ++row) paths.PathOf(app.table->CellAt(row, 3));
  // A thousand cell paths later, the table is still the only numbered object.
  EXPECT_EQ(paths.NumberedCount(), 1u);
  AccessiblePtr again = paths.Resolve(cellPath);
  ASSERT_NE(again, nullptr);
  // Resolving makes a new cell with the same place, so its name matches though it is another
  // object.
  EXPECT_EQ(again->Name(), "99999,31");
  std::string header = paths.PathOf(app.table->ColumnHeader(2));
  // Headers take the first indices, so column 2's header is simply index 2.
  EXPECT_EQ(header, table + "_2");
  ASSERT_NE(paths.Resolve(header), nullptr);
  EXPECT_EQ(paths.Resolve(header)->Name(), "Column 2");
}

TEST(ObjectPathsTest, PathsThatNameNothingResolveToNothing) {
  FakeApplication app(10, 4);
  ObjectPaths paths(app.root);
  std::string table = paths.PathOf(app.table);
  std::string frame = paths.PathOf(app.frame);
  // Covers a missing or empty number, a wrong prefix, zero, a leading zero, an unused number,
  // overflow, a sign, trailing characters and the table-index cases below; null's own path also
  // resolves to nothing.
  for (const std::string& bad : {
           std::string("/org/a11y/atspi/accessible"),
           std::string("/org/a11y/atspi/accessible/"),
           std::string("/org/a11y/atspi/accessibleX/1"),
           std::string("/org/a11y/atspi/accessible/0"),
           std::string("/org/a11y/atspi/accessible/01"),
           std::string("/org/a11y/atspi/accessible/999"),
           std::string("/org/a11y/atspi/accessible/99999999999999999999999"),
           std::string("/org/a11y/atspi/accessible/-1"),
           std::string("/org/a11y/atspi/accessible/1x"),
           table + "_",
           table + "_-1",
           table + "_44",           // one past the last child (4 headers + 40 cells)
           table + "_99999999999",  // beyond an int
           table + "_1_2",
           frame + "_0",  // a frame's children are numbered, not indexed
           std::string("/org/a11y/atspi/null"),
       }) {
    EXPECT_EQ(paths.Resolve(bad), nullptr) << bad;
  }
  // The last valid child of the 10×4 table, index 43, still resolves.
  EXPECT_NE(paths.Resolve(table + "_43"), nullptr);
}

TEST(ObjectPathsTest, DefunctObjectsAnswerUntilForgottenAndTheirNumberIsNeverReused) {
  FakeApplication app;
  ObjectPaths paths(app.root);
  std::string button = paths.PathOf(app.button);
  // After Detach the object is defunct but still resolves, so a reader holding its path gets an
  // answer that says so.
  app.button->Detach();
  ASSERT_EQ(paths.Resolve(button), app.button);
  EXPECT_TRUE(paths.Resolve(button)->States().Has(AccessibleState::Defunct));
  paths.ForgetDefunct();
  // ForgetDefunct drops the number, so the old path names nothing from then on.
  EXPECT_EQ(paths.Resolve(button), nullptr);
  auto newcomer = std::make_shared<test::FakeObject>(AccessibleRole::PushButton, "OK");
  app.frame->Add(newcomer);
  // A new object in the same place gets a new number, not the freed one.
  EXPECT_NE(paths.PathOf(newcomer), button);
}

}  // namespace
}  // namespace kx::atspi
