// The bridge's answers and events as a reader receives them: a server and a
// client connection joined by a socket pair, speaking real D-Bus messages.
#include "platform/a11y/atspi/server.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <systemd/sd-id128.h>

#include <algorithm>
#include <thread>

#include "platform/a11y/atspi/events.h"
#include "platform/a11y/atspi/vocabulary.h"
#include "tests/a11y/fake_model.h"

namespace kx::atspi {
namespace {

using test::FakeApplication;

class ServerTest : public ::testing::Test {
 protected:
  void SetUp() override { Connect(); }

  void Connect() {
    std::array<int, 2> fds{};
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds.data()), 0);
    sd_bus* raw = nullptr;
    ASSERT_GE(sd_bus_new(&raw), 0);
    m_serverBus.reset(raw);
    sd_id128_t id{};
    ASSERT_GE(sd_id128_randomize(&id), 0);
    ASSERT_GE(sd_bus_set_fd(raw, fds[0], fds[0]), 0);
    ASSERT_GE(sd_bus_set_server(raw, 1, id), 0);
    ASSERT_GE(sd_bus_start(raw), 0);
    // A fallback handler catches every path under this prefix, so numbered, cell and null paths
    // all reach the handler without registering each.
    ASSERT_GE(sd_bus_add_fallback(raw, nullptr, "/org/a11y/atspi", OnCall, &active), 0);
    ASSERT_GE(sd_bus_new(&raw), 0);
    m_clientBus.reset(raw);
    ASSERT_GE(sd_bus_set_fd(raw, fds[1], fds[1]), 0);
    ASSERT_GE(sd_bus_start(raw), 0);
    ASSERT_GE(sd_bus_add_match(raw, nullptr, "type='signal'", OnSignal, &signals), 0);
    // The bus name the server puts into every object reference it writes.
    server.SetBusName(":1.7");
  }

  static int OnCall(sd_bus_message* m, void* userdata, sd_bus_error*) {
    // Reads the server through active on every call, so a test can point active at another Server
    // and have it answer the same bus; returning 0 leaves the call unhandled.
    return (*static_cast<Server**>(userdata))->Handle(m) ? 1 : 0;
  }
  static int OnSignal(sd_bus_message* m, void* userdata, sd_bus_error*) {
    // Every signal is kept with its own reference; returning 0 lets other handlers see it too.
    static_cast<std::vector<MessagePtr>*>(userdata)->emplace_back(sd_bus_message_ref(m));
    return 0;
  }

  // Lets both ends work until nothing moves any more.
  void Pump() {
    // Quits only after twenty quiet rounds of about a millisecond, so a slow reply is not mistaken
    // for none.
    for (int idle = 0; idle < 20;) {
      int moved =
          sd_bus_process(m_serverBus.get(), nullptr) + sd_bus_process(m_clientBus.get(), nullptr);
      if (moved > 0) {
        idle = 0;
      } else {
        ++idle;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
  }

  // Calls a method and returns the reply (a method return or an error).
  template <typename... Args>
  MessagePtr Call(const std::string& path, const char* interface, const char* member,
                  const char* types = nullptr, Args... args) {
    sd_bus_message* raw = nullptr;
    int made = sd_bus_message_new_method_call(m_clientBus.get(), &raw, nullptr, path.c_str(),
                                              interface, member);
    EXPECT_GE(made, 0);
    MessagePtr call(raw);
    if (types) {
      // The arguments are appended only when a signature is given, so Call(path, interface,
      // member) sends a call with no body.
      EXPECT_GE(sd_bus_message_append(call.get(), types, args...), 0);
    }
    MessagePtr reply;
    auto keep = [](sd_bus_message* m, void* userdata, sd_bus_error*) {
      static_cast<MessagePtr*>(userdata)->reset(sd_bus_message_ref(m));
      return 0;
    };
    // Timeout 0 takes the bus's default; the keep callback stores the reply, and the loop pumps
    // until it arrives or 2000 pumps pass.
    EXPECT_GE(sd_bus_call_async(m_clientBus.get(), nullptr, call.get(), keep, &reply, 0), 0);
    for (int i = 0; i < 2000 && !reply; ++i) Pump();
    EXPECT_TRUE(reply) << member << " had no reply";
    return reply;
  }

  static std::string Error(const MessagePtr& reply) {
    const sd_bus_error* e = sd_bus_message_get_error(reply.get());
    // An empty string when the reply is a method return, not an error.
    return e && e->name ? e->name : "";
  }

  template <typename T>
  T Property(const std::string& path, const char* interface, const char* name, const char* type) {
    MessagePtr reply = Call(path, "org.freedesktop.DBus.Properties", "Get", "ss", interface, name);
    T value{};
    // Reads a variant holding type into value; a failed read prints the property name and the
    // reply's error.
    EXPECT_GE(sd_bus_message_read(reply.get(), "v", type, &value), 0) << name << Error(reply);
    return value;
  }

  std::string StringProperty(const std::string& path, const char* interface, const char* name) {
    MessagePtr reply = Call(path, "org.freedesktop.DBus.Properties", "Get", "ss", interface, name);
    const char* value = nullptr;
    EXPECT_GE(sd_bus_message_read(reply.get(), "v", "s", &value), 0) << name << Error(reply);
    return value ? value : "";
  }

  // Numbers the object if it has no number yet, the same as the server would when answering.
  std::string PathOf(const AccessiblePtr& object) { return server.Paths().PathOf(object); }

  std::uint32_t RoleAt(const std::string& path) {
    MessagePtr reply = Call(path, "org.a11y.atspi.Accessible", "GetRole");
    std::uint32_t role = 0;
    EXPECT_GE(sd_bus_message_read(reply.get(), "u", &role), 0) << Error(reply);
    return role;
  }

  static std::string ReadRef(sd_bus_message* m) {
    const char* name = nullptr;
    const char* path = nullptr;
    EXPECT_GE(sd_bus_message_read(m, "(so)", &name, &path), 0);
    return path ? path : "";
  }

  FakeApplication app{100'000, 32};
  // The fixture's table is 100000×32, large enough that walking every cell would show in
  // cellsMade.
  Server server{app.root, "3.6.1"};
  // Starts as the fixture's server; the scaled test redirects it to a second one.
  Server* active = &server;  // the one answering
  std::vector<MessagePtr> signals;

 private:
  BusPtr m_serverBus;
  BusPtr m_clientBus;

 protected:
  sd_bus* ServerBus() { return m_serverBus.get(); }
};

TEST_F(ServerTest, TheTreeReadsAsAReaderReadsIt) {
  EXPECT_EQ(StringProperty("/org/a11y/atspi/accessible/root", "org.a11y.atspi.Accessible", "Name"),
            "Kestrix");
  EXPECT_EQ(StringProperty("/org/a11y/atspi/accessible/root", "org.a11y.atspi.Application",
                           "ToolkitName"),
            "Kestrix");
  MessagePtr children =
      Call("/org/a11y/atspi/accessible/root", "org.a11y.atspi.Accessible", "GetChildren");
  // The root's first child is the frame.
  ASSERT_GE(sd_bus_message_enter_container(children.get(), 'a', "(so)"), 0);
  std::string frame = ReadRef(children.get());
  EXPECT_EQ(frame, PathOf(app.frame));
  EXPECT_EQ(RoleAt(frame), 23u);
  // The frame's children are the label, the login field, the password field, the button and the
  // table.
  EXPECT_EQ(Property<std::int32_t>(frame, "org.a11y.atspi.Accessible", "ChildCount", "i"), 5);

  std::string login = PathOf(app.login);
  MessagePtr relations = Call(login, "org.a11y.atspi.Accessible", "GetRelationSet");
  std::uint32_t type = 0;
  ASSERT_GE(sd_bus_message_enter_container(relations.get(), 'a', "(ua(so))"), 0);
  ASSERT_GE(sd_bus_message_enter_container(relations.get(), 'r', "ua(so)"), 0);
  ASSERT_GE(sd_bus_message_read(relations.get(), "u", &type), 0);
  EXPECT_EQ(type, 2u);  // labelled by
  ASSERT_GE(sd_bus_message_enter_container(relations.get(), 'a', "(so)"), 0);
  EXPECT_EQ(ReadRef(relations.get()), PathOf(app.label));

  // Coordinate kind 1 gives the field relative to the frame: (160, 90) minus the frame's (100, 50)
  // is (60, 40).
  MessagePtr extents = Call(login, "org.a11y.atspi.Component", "GetExtents", "u", 1u);
  int x = 0, y = 0, w = 0, h = 0;
  ASSERT_GE(sd_bus_message_read(extents.get(), "(iiii)", &x, &y, &w, &h), 0) << Error(extents);
  EXPECT_EQ((std::array<int, 4>{x, y, w, h}), (std::array<int, 4>{60, 40, 120, 20}));

  MessagePtr state = Call(login, "org.a11y.atspi.Accessible", "GetState");
  const void* words = nullptr;
  std::size_t size = 0;
  ASSERT_GE(sd_bus_message_read_array(state.get(), 'u', &words, &size), 0);
  // The size counts bytes, so 8 means two 32-bit state words.
  ASSERT_EQ(size, 8u);
  EXPECT_TRUE(static_cast<const std::uint32_t*>(words)[0] & (1u << 8));  // enabled
}

// On a high-DPI screen every window-system pixel is k device pixels; readers
// work in the screen's pixels.
TEST_F(ServerTest, ExtentsAndPointsAreInTheScreensPixels) {
  // A server with scale 2: screen values are the model's times two, and points given by a reader
  // are halved before the lookup.
  Server scaled{app.root, "3.6.1", 2};
  active = &scaled;
  std::string login = scaled.Paths().PathOf(app.login);
  std::string frame = scaled.Paths().PathOf(app.frame);
  MessagePtr extents = Call(login, "org.a11y.atspi.Component", "GetExtents", "u", 0u);
  int x = 0, y = 0, w = 0, h = 0;
  ASSERT_GE(sd_bus_message_read(extents.get(), "(iiii)", &x, &y, &w, &h), 0) << Error(extents);
  // The field at (160, 90), 120×20 in the model, is reported at twice that.
  EXPECT_EQ((std::array<int, 4>{x, y, w, h}), (std::array<int, 4>{320, 180, 240, 40}));
  MessagePtr at =
      Call(frame, "org.a11y.atspi.Component", "GetAccessibleAtPoint", "iiu", 331, 191, 0u);
  EXPECT_EQ(ReadRef(at.get()), login);
  MessagePtr inWindow =
      Call(frame, "org.a11y.atspi.Component", "GetAccessibleAtPoint", "iiu", 121, 81, 1u);
  EXPECT_EQ(ReadRef(inWindow.get()), login);  // (60, 40) in the frame is the login field
  MessagePtr outside =
      Call(frame, "org.a11y.atspi.Component", "GetAccessibleAtPoint", "iiu", 300, 190, 0u);
  EXPECT_EQ(ReadRef(outside.get()),
            "/org/a11y/atspi/null");  // (150, 95): no child, the frame itself
  MessagePtr character = Call(login, "org.a11y.atspi.Text", "GetCharacterExtents", "iu", 2, 0u);
  ASSERT_GE(sd_bus_message_read(character.get(), "iiii", &x, &y, &w, &h), 0) << Error(character);
  // Character 2 at (174, 90, 7, 14) doubles to (348, 180, 14, 28).
  EXPECT_EQ((std::array<int, 4>{x, y, w, h}), (std::array<int, 4>{348, 180, 14, 28}));
}

TEST_F(ServerTest, AHugeTableAnswersCountsAndCellsWithoutMakingThemAll) {
  std::string table = PathOf(app.table);
  EXPECT_EQ(Property<std::int32_t>(table, "org.a11y.atspi.Table", "NRows", "i"), 100'000);
  EXPECT_EQ(Property<std::int32_t>(table, "org.a11y.atspi.Table", "NColumns", "i"), 32);
  // Reading the counts made no cell.
  EXPECT_EQ(app.table->cellsMade, 0);
  MessagePtr at = Call(table, "org.a11y.atspi.Table", "GetAccessibleAt", "ii", 99'999, 31);
  std::string cell = ReadRef(at.get());
  // The cell's path resolves, so the table makes it again to answer.
  EXPECT_EQ(RoleAt(cell), 56u);
  EXPECT_EQ(StringProperty(cell, "org.a11y.atspi.Accessible", "Name"), "99999,31");
  MessagePtr header = Call(table, "org.a11y.atspi.Table", "GetColumnHeader", "i", 3);
  EXPECT_EQ(StringProperty(ReadRef(header.get()), "org.a11y.atspi.Accessible", "Name"), "Column 3");

  int before = app.table->cellsMade;
  MessagePtr children = Call(table, "org.a11y.atspi.Accessible", "GetChildren");
  ASSERT_GE(sd_bus_message_enter_container(children.get(), 'a', "(so)"), 0);
  int listed = 0;
  while (sd_bus_message_read(children.get(), "(so)", nullptr, nullptr) > 0) ++listed;
  EXPECT_GT(listed, 32);
  EXPECT_LE(listed, 4096);
  // Children are listed only up to a bound, so a 3.2 million-cell table never makes them all.
  EXPECT_LE(app.table->cellsMade - before, 4096);
  EXPECT_EQ(server.Paths().NumberedCount(), 1u);  // only the table got a number
}

// A reader that asks a cell for its headers hears the column's caption with the
// cell; rows have no headers.
TEST_F(ServerTest, ACellListsItsColumnsHeaderAndNoRowHeader) {
  std::string cell = ReadRef(
      Call(PathOf(app.table), "org.a11y.atspi.Table", "GetAccessibleAt", "ii", 70'000, 3).get());
  MessagePtr headers = Call(cell, "org.a11y.atspi.TableCell", "GetColumnHeaderCells");
  ASSERT_GE(sd_bus_message_enter_container(headers.get(), 'a', "(so)"), 0) << Error(headers);
  std::vector<std::string> listed;
  while (sd_bus_message_at_end(headers.get(), 0) == 0) listed.push_back(ReadRef(headers.get()));
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(StringProperty(listed[0], "org.a11y.atspi.Accessible", "Name"), "Column 3");
  EXPECT_EQ(RoleAt(listed[0]), 57u);  // table column header

  MessagePtr rows = Call(cell, "org.a11y.atspi.TableCell", "GetRowHeaderCells");
  ASSERT_GE(sd_bus_message_enter_container(rows.get(), 'a', "(so)"), 0) << Error(rows);
  // The row header list is present but empty, not an error.
  EXPECT_GT(sd_bus_message_at_end(rows.get(), 0), 0);
  // An object that is no cell lacks the interface altogether.
  EXPECT_EQ(Error(Call(PathOf(app.button), "org.a11y.atspi.TableCell", "GetColumnHeaderCells")),
            "org.freedesktop.DBus.Error.UnknownInterface");
}

// A cell scrolled out of view has no box; in the window's coordinates it must
// not turn into a box at minus the window's corner.
TEST_F(ServerTest, AnObjectOffTheScreenHasTheEmptyBoxInEveryCoordinateKind) {
  std::string cell =
      ReadRef(Call(PathOf(app.table), "org.a11y.atspi.Table", "GetAccessibleAt", "ii", 0, 0).get());
  // Each coordinate kind, including those relative to a window or parent, must give zero, not a
  // box moved by the frame's (100, 50).
  for (std::uint32_t coordType : {0u, 1u, 2u}) {
    MessagePtr extents = Call(cell, "org.a11y.atspi.Component", "GetExtents", "u", coordType);
    int x = -1, y = -1, w = -1, h = -1;
    ASSERT_GE(sd_bus_message_read(extents.get(), "(iiii)", &x, &y, &w, &h), 0) << Error(extents);
    EXPECT_EQ((std::array<int, 4>{x, y, w, h}), (std::array<int, 4>{0, 0, 0, 0})) << coordType;
    MessagePtr position = Call(cell, "org.a11y.atspi.Component", "GetPosition", "u", coordType);
    ASSERT_GE(sd_bus_message_read(position.get(), "ii", &x, &y), 0) << Error(position);
    EXPECT_EQ((std::array<int, 2>{x, y}), (std::array<int, 2>{0, 0})) << coordType;
  }
  // An object on the screen still answers relative to its window and parent.
  MessagePtr button = Call(PathOf(app.button), "org.a11y.atspi.Component", "GetPosition", "u", 1u);
  int x = 0, y = 0;
  ASSERT_GE(sd_bus_message_read(button.get(), "ii", &x, &y), 0) << Error(button);
  // The button at (300, 150) lies at (200, 100) in the frame at (100, 50).
  EXPECT_EQ((std::array<int, 2>{x, y}), (std::array<int, 2>{200, 100}));
}

// Windows lie in the window layer, popups and the items of a menu above the
// widgets, whose layer every other control has.
TEST_F(ServerTest, MenusTheirItemsAndToolTipsLieInThePopupLayer) {
  // A popup with a plain item, a separator and a check item, plus a tooltip, all added beside the
  // frame under the root.
  auto menu = std::make_shared<test::FakeObject>(AccessibleRole::PopupMenu, "");
  auto item = std::make_shared<test::FakeObject>(AccessibleRole::MenuItem, "Copy");
  auto check = std::make_shared<test::FakeObject>(AccessibleRole::CheckMenuItem, "Wrap");
  auto line = std::make_shared<test::FakeObject>(AccessibleRole::Separator, "");
  auto tip = std::make_shared<test::FakeObject>(AccessibleRole::ToolTip, "Hint");
  app.root->Add(menu);
  app.root->Add(tip);
  menu->Add(item);
  menu->Add(line);
  menu->Add(check);
  auto layer = [&](const AccessiblePtr& object) {
    MessagePtr reply = Call(PathOf(object), "org.a11y.atspi.Component", "GetLayer");
    std::uint32_t value = 0;
    EXPECT_GE(sd_bus_message_read(reply.get(), "u", &value), 0) << Error(reply);
    return value;
  };
  // Layer values as this test names them.
  constexpr std::uint32_t kWidget = 3, kPopup = 5, kWindow = 7;
  EXPECT_EQ(layer(app.frame), kWindow);
  EXPECT_EQ(layer(app.button), kWidget);
  EXPECT_EQ(layer(menu), kPopup);
  EXPECT_EQ(layer(item), kPopup);
  EXPECT_EQ(layer(line), kPopup);
  EXPECT_EQ(layer(check), kPopup);
  EXPECT_EQ(layer(tip), kPopup);
}

TEST_F(ServerTest, RequestsThatCannotBeAnsweredGetTheRightErrors) {
  std::string button = PathOf(app.button);
  // A well-formed number that was never given out.
  EXPECT_EQ(Error(Call("/org/a11y/atspi/accessible/12345", "org.a11y.atspi.Accessible", "GetRole")),
            "org.freedesktop.DBus.Error.UnknownObject");
  EXPECT_EQ(Error(Call(button, "org.a11y.atspi.Text", "GetText", "ii", 0, -1)),
            "org.freedesktop.DBus.Error.UnknownInterface");
  // A string where an index is expected.
  EXPECT_EQ(Error(Call(button, "org.a11y.atspi.Accessible", "GetChildAtIndex", "s", "zero")),
            "org.freedesktop.DBus.Error.InvalidArgs");
  EXPECT_EQ(Error(Call(button, "org.a11y.atspi.Accessible", "Explode")),
            "org.freedesktop.DBus.Error.UnknownMethod");
  EXPECT_EQ(Error(Call(button, "org.freedesktop.DBus.Properties", "Get", "ss",
                       "org.a11y.atspi.Accessible", "Colour")),
            "org.freedesktop.DBus.Error.UnknownProperty");
  // An index past the button's children is no error: the answer is the null reference.
  MessagePtr outside = Call(button, "org.a11y.atspi.Accessible", "GetChildAtIndex", "i", 7);
  EXPECT_EQ(ReadRef(outside.get()), "/org/a11y/atspi/null");
}

TEST_F(ServerTest, ALinkIsItsOwnOneAnchorToItsAddress) {
  auto link = std::make_shared<test::FakeObject>(AccessibleRole::Link, "kestrix.example");
  link->linkAddress = "http://www.kestrix.example/";
  app.frame->Add(link);
  std::string path = PathOf(link);
  // A link is one anchor beginning at offset 0.
  EXPECT_EQ(Property<std::int32_t>(path, "org.a11y.atspi.Hyperlink", "NAnchors", "i"), 1);
  EXPECT_EQ(Property<std::int32_t>(path, "org.a11y.atspi.Hyperlink", "StartIndex", "i"), 0);
  MessagePtr uri = Call(path, "org.a11y.atspi.Hyperlink", "GetURI", "i", 0);
  const char* address = nullptr;
  ASSERT_GE(sd_bus_message_read(uri.get(), "s", &address), 0) << Error(uri);
  EXPECT_STREQ(address, "http://www.kestrix.example/");
  // Anchor 0's object is the link itself.
  EXPECT_EQ(ReadRef(Call(path, "org.a11y.atspi.Hyperlink", "GetObject", "i", 0).get()), path);
  // Only anchor 0 exists, so index 1 is refused.
  EXPECT_EQ(Error(Call(path, "org.a11y.atspi.Hyperlink", "GetURI", "i", 1)),
            "org.freedesktop.DBus.Error.InvalidArgs");
  MessagePtr interfaces = Call(path, "org.a11y.atspi.Accessible", "GetInterfaces");
  std::vector<std::string> names;
  ASSERT_GE(sd_bus_message_enter_container(interfaces.get(), 'a', "s"), 0);
  // Reads the interface names until the array ends.
  for (const char* name = nullptr; sd_bus_message_read(interfaces.get(), "s", &name) > 0;)
    names.emplace_back(name);
  EXPECT_NE(std::find(names.begin(), names.end(), "org.a11y.atspi.Hyperlink"), names.end());
  // Other objects are no links.
  EXPECT_EQ(Error(Call(PathOf(app.button), "org.a11y.atspi.Hyperlink", "GetURI", "i", 0)),
            "org.freedesktop.DBus.Error.UnknownInterface");
}

TEST_F(ServerTest, FieldsTakeTextAndAPasswordNeverShowsItsCharacters) {
  MessagePtr set =
      Call(PathOf(app.login), "org.a11y.atspi.EditableText", "SetTextContents", "s", "demo");
  int ok = 0;
  ASSERT_GE(sd_bus_message_read(set.get(), "b", &ok), 0) << Error(set);
  EXPECT_TRUE(ok);
  EXPECT_EQ(app.login->text, "demo");
  Call(PathOf(app.password), "org.a11y.atspi.EditableText", "SetTextContents", "s", "secret");
  // Writing a password is allowed even though reading it is masked.
  EXPECT_EQ(app.password->text, "secret");
  MessagePtr shown = Call(PathOf(app.password), "org.a11y.atspi.Text", "GetText", "ii", 0, -1);
  const char* text = nullptr;
  ASSERT_GE(sd_bus_message_read(shown.get(), "s", &text), 0);
  // GetText gets (0, -1), meaning the whole text, and every character is masked.
  EXPECT_STREQ(text, "******");
  MessagePtr word = Call(PathOf(app.login), "org.a11y.atspi.Text", "GetTextAtOffset", "iu", 1, 1u);
  int start = -1, end = -1;
  ASSERT_GE(sd_bus_message_read(word.get(), "sii", &text, &start, &end), 0);
  EXPECT_STREQ(text, "demo");
  // The field holds only "demo", so the span found around offset 1 is the whole text, ending at 4.
  EXPECT_EQ(end, 4);
}

TEST_F(ServerTest, CharacterExtentsAreOnTheScreenOrInTheTopLevelWindow) {
  std::string login = PathOf(app.login);
  int x = 0, y = 0, w = 0, h = 0;
  MessagePtr screen = Call(login, "org.a11y.atspi.Text", "GetCharacterExtents", "iu", 2, 0u);
  ASSERT_GE(sd_bus_message_read(screen.get(), "iiii", &x, &y, &w, &h), 0) << Error(screen);
  // Coordinate kind 0 is the screen: offset 2 sits at 160 + 7 * 2 = 174.
  EXPECT_EQ((std::array<int, 4>{x, y, w, h}), (std::array<int, 4>{174, 90, 7, 14}));
  // The field lies at (60, 40) in the frame at (100, 50).
  MessagePtr window = Call(login, "org.a11y.atspi.Text", "GetCharacterExtents", "iu", 2, 1u);
  ASSERT_GE(sd_bus_message_read(window.get(), "iiii", &x, &y, &w, &h), 0) << Error(window);
  // Minus the frame's corner: (174, 90) becomes (74, 40).
  EXPECT_EQ((std::array<int, 4>{x, y, w, h}), (std::array<int, 4>{74, 40, 7, 14}));
  app.login->text = "demo";
  MessagePtr range = Call(login, "org.a11y.atspi.Text", "GetRangeExtents", "iiu", 1, 3, 1u);
  ASSERT_GE(sd_bus_message_read(range.get(), "iiii", &x, &y, &w, &h), 0) << Error(range);
  // Offsets 1 and 2 (end 3 excluded) span x 167 to 181 on the screen, which is 67 in the frame, 14
  // wide.
  EXPECT_EQ((std::array<int, 4>{x, y, w, h}), (std::array<int, 4>{67, 40, 14, 14}));
  MessagePtr at = Call(login, "org.a11y.atspi.Text", "GetOffsetAtPoint", "iiu", 75, 45, 1u);
  std::int32_t offset = -1;
  ASSERT_GE(sd_bus_message_read(at.get(), "i", &offset), 0) << Error(at);
  // (75, 45) in the frame is (175, 95) on the screen, 15 pixels into the field, inside the third
  // 7-pixel cell: offset 2.
  EXPECT_EQ(offset, 2);
  // 9 is no coordinate kind.
  EXPECT_EQ(Error(Call(login, "org.a11y.atspi.Text", "GetCharacterExtents", "iu", 2, 9u)),
            "org.freedesktop.DBus.Error.InvalidArgs");
}

// "name:value" of every entry of an a{ss} in a message.
std::vector<std::string> ReadAttributes(sd_bus_message* m) {
  std::vector<std::string> entries;
  EXPECT_GE(sd_bus_message_enter_container(m, 'a', "{ss}"), 0);
  const char* name = nullptr;
  const char* value = nullptr;
  // Reads entries until the array ends, then leaves the container so a caller can read what
  // follows.
  while (sd_bus_message_read(m, "{ss}", &name, &value) > 0)
    entries.push_back(std::string(name) + ":" + value);
  EXPECT_GE(sd_bus_message_exit_container(m), 0);
  return entries;
}

TEST_F(ServerTest, TextAttributesAreWrittenAsTheDesktopsToolkitsWriteThem) {
  std::string login = PathOf(app.login);
  MessagePtr none = Call(login, "org.a11y.atspi.Text", "GetDefaultAttributes");
  // With attributes unset, the field knows none, and the answer is an empty set.
  EXPECT_TRUE(ReadAttributes(none.get()).empty());  // an object that does not know
  app.login->text = "demo";
  app.login->attributes = AccessibleTextAttributes{.FamilyName = "Liberation Sans",
                                                   .SizePoints = 9,
                                                   .Weight = 700,
                                                   .Italic = true,
                                                   .Foreground = 0x0080FF,
                                                   .Background = 0xFFFFFF,
                                                   .Editable = true};
  // The whole set is written even for values left at their defaults.
  std::vector<std::string> expected{
      "family-name:Liberation Sans",
      "size:9",
      "weight:700",
      "style:italic",
      "underline:none",
      "strikethrough:false",
      "fg-color:65535,32896,0",
      "bg-color:65535,65535,65535",
      "editable:true",
      "invisible:false",
  };
  MessagePtr defaults = Call(login, "org.a11y.atspi.Text", "GetDefaultAttributes");
  EXPECT_EQ(ReadAttributes(defaults.get()), expected);
  MessagePtr all = Call(login, "org.a11y.atspi.Text", "GetAttributes", "i", 2);
  EXPECT_EQ(ReadAttributes(all.get()), expected);
  int start = -1, end = -1;
  ASSERT_GE(sd_bus_message_read(all.get(), "ii", &start, &end), 0);
  // One run covers the whole four-character text.
  EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 4));
  MessagePtr run = Call(login, "org.a11y.atspi.Text", "GetAttributeRun", "ib", 1, 1);
  EXPECT_EQ(ReadAttributes(run.get()), expected);
  MessagePtr own = Call(login, "org.a11y.atspi.Text", "GetAttributeRun", "ib", 1, 0);
  // Without defaults the run has no attributes of its own, yet it keeps the same 0 to 4 range.
  EXPECT_TRUE(ReadAttributes(own.get()).empty());
  ASSERT_GE(sd_bus_message_read(own.get(), "ii", &start, &end), 0);
  EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 4));
  MessagePtr value = Call(login, "org.a11y.atspi.Text", "GetAttributeValue", "is", 0, "fg-color");
  const char* text = nullptr;
  ASSERT_GE(sd_bus_message_read(value.get(), "s", &text), 0) << Error(value);
  EXPECT_STREQ(text, "65535,32896,0");
}

TEST_F(ServerTest, CutCopyAndPasteReachTheFieldAndAPasswordRefuses) {
  std::string login = PathOf(app.login);
  app.login->text = "hello world";
  int ok = 0;
  MessagePtr copied = Call(login, "org.a11y.atspi.EditableText", "CopyText", "ii", 0, 5);
  // CopyText's reply is checked only for not being an error.
  EXPECT_EQ(Error(copied), "");
  EXPECT_EQ(app.login->clipboard, "hello");
  MessagePtr cut = Call(login, "org.a11y.atspi.EditableText", "CutText", "ii", 5, 11);
  ASSERT_GE(sd_bus_message_read(cut.get(), "b", &ok), 0) << Error(cut);
  EXPECT_TRUE(ok);
  EXPECT_EQ(app.login->text, "hello");
  MessagePtr pasted = Call(login, "org.a11y.atspi.EditableText", "PasteText", "i", 0);
  ASSERT_GE(sd_bus_message_read(pasted.get(), "b", &ok), 0) << Error(pasted);
  EXPECT_TRUE(ok);
  // Pasting " world" at 0 puts it before the remaining "hello".
  EXPECT_EQ(app.login->text, " worldhello");
  std::string password = PathOf(app.password);
  app.password->text = "secret";
  MessagePtr refused = Call(password, "org.a11y.atspi.EditableText", "CutText", "ii", 0, 3);
  ASSERT_GE(sd_bus_message_read(refused.get(), "b", &ok), 0) << Error(refused);
  // The password refuses the copy, so the cut deletes nothing and the text stays whole.
  EXPECT_FALSE(ok);
  EXPECT_EQ(app.password->text, "secret");
}

TEST_F(ServerTest, AnEditIsSignalledAsItsDeletionWithTheRemovedTextThenItsInsertion) {
  std::string busName = ":1.7";
  // Sends on the server's end, so the client's signal handler collects what it emits.
  EventEmitter emitter(ServerBus(), server.Paths(), busName, {});
  app.password->text = "sXcret";
  AccessibleEvent typed{AccessibleEventKind::TextChanged, app.password};
  typed.Offset = 1;
  typed.Removed = 1;
  typed.Inserted = 1;
  // The removed text is given by the caller, already masked for a password.
  typed.RemovedText = "*";
  emitter.Notify(typed);
  emitter.Notify({.Kind = AccessibleEventKind::TextSelectionChanged, .Source = app.password});
  emitter.Notify({.Kind = AccessibleEventKind::CaretMoved, .Source = app.password, .Offset = 2});
  Pump();
  // The edit becomes two signals, delete then insert, and the two other notifications give one
  // each.
  ASSERT_EQ(signals.size(), 4u);
  const char* detail = nullptr;
  const char* value = nullptr;
  int offset = -1, length = -1;
  ASSERT_GE(sd_bus_message_read(signals[0].get(), "siiv", &detail, &offset, &length, "s", &value),
            0);
  EXPECT_EQ(std::string(detail) + " " + std::to_string(offset) + " " + std::to_string(length) +
                " " + value,
            "delete 1 1 *");
  ASSERT_GE(sd_bus_message_read(signals[1].get(), "siiv", &detail, &offset, &length, "s", &value),
            0);
  EXPECT_EQ(std::string(detail) + " " + std::to_string(offset) + " " + std::to_string(length) +
                " " + value,
            "insert 1 1 *");
  EXPECT_STREQ(sd_bus_message_get_member(signals[2].get()), "TextSelectionChanged");
  EXPECT_STREQ(sd_bus_message_get_member(signals[3].get()), "TextCaretMoved");
  // The caret signal carries the new offset in its first integer.
  ASSERT_GE(sd_bus_message_read(signals[3].get(), "sii", &detail, &offset, &length), 0);
  EXPECT_EQ(offset, 2);
}

// An action may open a modal dialog: it runs after the reply, from the loop.
TEST_F(ServerTest, AnActionRunsAfterItsRequestIsAnswered) {
  MessagePtr done = Call(PathOf(app.button), "org.a11y.atspi.Action", "DoAction", "i", 0);
  int ok = 0;
  ASSERT_GE(sd_bus_message_read(done.get(), "b", &ok), 0) << Error(done);
  EXPECT_TRUE(ok);
  // The reply has gone out, but the action has not run yet.
  EXPECT_EQ(app.button->actionsDone, 0);
  // Runs the queued action from the loop, after the reply has been sent.
  server.RunDeferred();
  EXPECT_EQ(app.button->actionsDone, 1);
  MessagePtr outside = Call(PathOf(app.button), "org.a11y.atspi.Action", "DoAction", "i", 3);
  ASSERT_GE(sd_bus_message_read(outside.get(), "b", &ok), 0);
  // Index 3 is past the button's one action: refused at once.
  EXPECT_FALSE(ok);
  app.button->states.Set(AccessibleState::Enabled, false);
  Call(PathOf(app.button), "org.a11y.atspi.Action", "DoAction", "i", 0);
  server.RunDeferred();
  // The request is accepted but the action is dropped, since the button is no longer enabled.
  EXPECT_EQ(app.button->actionsDone, 1);  // a disabled button is not pressed
}

TEST_F(ServerTest, ActionsAreListedWithTheirDescriptionsAndKeys) {
  app.button->actions = {"click", "press"};
  // Descriptions and keys cover only the first action; the second gets empty strings.
  app.button->actionDescriptions = {"Log in"};
  app.button->actionKeys = {"Return"};
  std::string path = PathOf(app.button);
  MessagePtr described = Call(path, "org.a11y.atspi.Action", "GetDescription", "i", 0);
  const char* text = nullptr;
  ASSERT_GE(sd_bus_message_read(described.get(), "s", &text), 0) << Error(described);
  EXPECT_STREQ(text, "Log in");
  MessagePtr keys = Call(path, "org.a11y.atspi.Action", "GetKeyBinding", "i", 0);
  ASSERT_GE(sd_bus_message_read(keys.get(), "s", &text), 0) << Error(keys);
  EXPECT_STREQ(text, "Return");
  MessagePtr all = Call(path, "org.a11y.atspi.Action", "GetActions");
  ASSERT_GE(sd_bus_message_enter_container(all.get(), 'a', "(sss)"), 0) << Error(all);
  std::vector<std::string> listed;
  const char* name = nullptr;
  const char* description = nullptr;
  const char* key = nullptr;
  while (sd_bus_message_read(all.get(), "(sss)", &name, &description, &key) > 0)
    listed.push_back(std::string(name) + "|" + description + "|" + key);
  EXPECT_EQ(listed, (std::vector<std::string>{"click|Log in|Return", "press||"}));
}

// The paths a Collection request answers, in order.
std::vector<std::string> ReadRefs(sd_bus_message* reply) {
  std::vector<std::string> paths;
  // An error reply has no array, so the result is then empty.
  if (sd_bus_message_enter_container(reply, 'a', "(so)") < 0) return paths;
  const char* name = nullptr;
  const char* path = nullptr;
  while (sd_bus_message_read(reply, "(so)", &name, &path) > 0) paths.emplace_back(path);
  return paths;
}

// A rule's role words for two roles (role numbers under 64).
std::array<std::int32_t, 4> RoleWords(std::uint32_t a, std::uint32_t b) {
  std::array<std::uint32_t, 4> words{};
  // Sets bit role % 32 in word role / 32: 43 sets bit 11 and 55 sets bit 23, both in word 1.
  for (std::uint32_t role : {a, b}) words[role / 32] |= 1u << (role % 32);
  // Words 2 and 3 stay zero, since the roles are below 64; cast for the signed array of the rule.
  return {static_cast<std::int32_t>(words[0]), static_cast<std::int32_t>(words[1]), 0, 0};
}

// Structural navigation: a window is searched by role and state, in the
// order of the tree or reversed, from or up to an object, never into the
// cells of a table.
TEST_F(ServerTest, AWindowIsSearchedByRoleAndStateWithoutWalkingATablesCells) {
  constexpr std::uint32_t kPushButton = 43;
  constexpr std::uint32_t kTable = 55;
  constexpr std::int32_t kAll = 1, kAny = 2;
  constexpr std::uint32_t kCanonical = 1, kReverse = 4, kInOrder = 2;
  std::string frame = PathOf(app.frame);
  auto roles = RoleWords(kPushButton, kTable);
  // The rule holds states, attributes, roles and interfaces, each with its own match type, then an
  // invert flag.
  const char* rule = "(aiia{ss}iaiiasib)";
  auto byRole = [&](std::uint32_t sortBy, std::int32_t count, int invert) {
    // No states, attributes or interfaces, which match all; the four role words match any; then
    // sort order, a count (0 for every match) and the traverse flag.
    return ReadRefs(Call(frame, "org.a11y.atspi.Collection", "GetMatches",
                         (std::string(rule) + "uib").c_str(), 0, kAll, 0, kAll, 4, roles[0],
                         roles[1], roles[2], roles[3], kAny, 0, kAll, invert, sortBy, count, 1)
                        .get());
  };
  EXPECT_EQ(byRole(kCanonical, 0, 0),
            (std::vector<std::string>{PathOf(app.button), PathOf(app.table)}));
  EXPECT_EQ(byRole(kReverse, 1, 0), std::vector<std::string>{PathOf(app.table)});
  // Neither search made a cell.
  EXPECT_EQ(app.table->cellsMade, 0);
  // Inverted: everything else, and no cell.
  std::vector<std::string> others = byRole(kCanonical, 0, 1);
  // Inverted, the frame's other controls match, but not the frame itself nor any of the table's
  // cells.
  EXPECT_EQ(others,
            (std::vector<std::string>{PathOf(app.label), PathOf(app.login), PathOf(app.password)}));
  // By state: the focused field.
  app.password->states.Set(AccessibleState::Focused);
  // The state rule uses two state words matching all, with every other part empty.
  std::array<std::uint32_t, 2> focused = StateWords({AccessibleState::Focused});
  EXPECT_EQ(ReadRefs(Call(frame, "org.a11y.atspi.Collection", "GetMatches",
                          (std::string(rule) + "uib").c_str(), 2, focused[0], focused[1], kAll, 0,
                          kAll, 0, kAll, 0, kAll, 0, kCanonical, 0, 1)
                         .get()),
            std::vector<std::string>{PathOf(app.password)});
  // From the login field on, and up to the table.
  EXPECT_EQ(ReadRefs(Call(frame, "org.a11y.atspi.Collection", "GetMatchesFrom",
                          (std::string("o") + rule + "uuib").c_str(), PathOf(app.login).c_str(), 0,
                          kAll, 0, kAll, 4, roles[0], roles[1], roles[2], roles[3], kAny, 0, kAll,
                          0, kCanonical, kInOrder, 0, 1)
                         .get()),
            (std::vector<std::string>{PathOf(app.button), PathOf(app.table)}));
  EXPECT_EQ(ReadRefs(Call(frame, "org.a11y.atspi.Collection", "GetMatchesTo",
                          (std::string("o") + rule + "uubib").c_str(), PathOf(app.table).c_str(), 0,
                          kAll, 0, kAll, 4, roles[0], roles[1], roles[2], roles[3], kAny, 0, kAll,
                          0, kCanonical, kInOrder, 0, 0, 1)
                         .get()),
            std::vector<std::string>{PathOf(app.button)});
  // A control is no window to search.
  MessagePtr refused = Call(PathOf(app.button), "org.a11y.atspi.Collection", "GetMatches",
                            (std::string(rule) + "uib").c_str(), 0, kAll, 0, kAll, 0, kAll, 0, kAll,
                            0, kCanonical, 0, 1);
  // Collection is offered only by windows.
  EXPECT_EQ(Error(refused), "org.freedesktop.DBus.Error.UnknownInterface");
}

TEST_F(ServerTest, NotificationsBecomeTheProtocolsSignals) {
  std::string busName = ":1.7";
  EventEmitter emitter(ServerBus(), server.Paths(), busName, {});
  app.login->text = "demo";
  AccessibleEvent typed{AccessibleEventKind::TextChanged, app.login};
  typed.Offset = 0;
  typed.Removed = 2;
  typed.Inserted = 4;
  // Offset 0 with 2 removed and 4 inserted becomes a delete signal and an insert signal, as in the
  // password test.
  emitter.Notify(typed);
  emitter.Notify(AccessibleEvent{AccessibleEventKind::FocusChanged, app.password});
  // A table's children changing is sent as one signal about its visible data, not one event per
  // cell.
  AccessibleEvent refilled{AccessibleEventKind::ChildrenChanged, app.table};
  emitter.Notify(refilled);
  Pump();
  ASSERT_EQ(signals.size(), 4u);
  auto member = [&](std::size_t i) {
    return std::string(sd_bus_message_get_member(signals[i].get()));
  };
  EXPECT_EQ(member(0), "TextChanged");
  EXPECT_EQ(member(1), "TextChanged");
  EXPECT_EQ(member(2), "Focus");
  // Focus uses its own event interface.
  EXPECT_STREQ(sd_bus_message_get_interface(signals[2].get()), "org.a11y.atspi.Event.Focus");
  EXPECT_EQ(member(3), "VisibleDataChanged");
  EXPECT_EQ(sd_bus_message_get_path(signals[1].get()), PathOf(app.login));
  const char* detail = nullptr;
  const char* inserted = nullptr;
  int offset = -1, length = -1;
  ASSERT_GE(
      sd_bus_message_read(signals[1].get(), "siiv", &detail, &offset, &length, "s", &inserted), 0);
  EXPECT_STREQ(detail, "insert");
  EXPECT_EQ(length, 4);
  // The inserted text is the field's text from offset 0, four characters long.
  EXPECT_STREQ(inserted, "demo");
  // The delete signal's text is not read; only its kind and length are checked.
  ASSERT_GE(sd_bus_message_read(signals[0].get(), "sii", &detail, &offset, &length), 0);
  EXPECT_STREQ(detail, "delete");
  EXPECT_EQ(length, 2);
  EXPECT_TRUE(sd_bus_message_has_signature(signals[3].get(), "siiva{sv}"));
}

}  // namespace
}  // namespace kx::atspi
