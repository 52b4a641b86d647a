// Cursors from named resources: loaded by name, shared, and shown by the backend with their
// picture and hot spot.
#include <gtest/gtest.h>

#include "host/graphics/resources.h"
#include "host/windows/fixture.h"

namespace hosttest {
namespace {

using namespace host;

class CursorResourceTest : public TWindowsTest {
 protected:
  CursorResourceTest() {
    static const bool Registered = [] {
      Resources().AddCursor({.Name = "TESTPLUS",
                             .Id = 7001,
                             .Legend = {{'.', TCursorInk::Screen},
                                        {'#', TCursorInk::Black},
                                        {'o', TCursorInk::White},
                                        {'X', TCursorInk::Black, kHotSpot}},
                             .Rows = {
                                 ".o#o.",
                                 "o#X#o",
                                 ".o#o.",
                             }});
      return true;
    }();
    EXPECT_TRUE(Registered);
  }
};

TEST_F(CursorResourceTest, AWindowClassCursorFromAResourceReachesTheBackend) {
  HCURSOR Plus = LoadCursor("TESTPLUS");
  EXPECT_EQ(LoadCursor("TESTPLUS"), Plus);
  WNDCLASS Class;
  Class.lpszClassName = "CursorResourceTestPlus";
  Class.hCursor = Plus;
  if (!GetClassInfo(Class.lpszClassName))
    RegisterClass(Class);
  CreateWindowEx(0, "CursorResourceTestPlus", "", WS_POPUP | WS_VISIBLE, 100, 100, 50, 50, nullptr);
  Screen.MoveTo({110, 110});
  HCURSOR Shown = Screen.Backend().Cursor();
  ASSERT_EQ(Shown, Plus);
  EXPECT_EQ(Shown->HotSpot, (TPoint{2, 1}));
  EXPECT_EQ(Shown->Image, Resources().Cursor("TESTPLUS").Image);
  EXPECT_EQ(Shown->Image.Pixel(0, 0), 0u);
  EXPECT_EQ(Shown->Image.Pixel(1, 0), 0xFFFFFFFFu);
  EXPECT_EQ(Shown->Image.Pixel(2, 1), kOpaque);
  // It is shared: destroying it leaves it loaded.
  DestroyCursor(Plus);
  EXPECT_EQ(LoadCursor("TESTPLUS"), Plus);
  EXPECT_EQ(Plus->Name, "TESTPLUS");
}

TEST_F(CursorResourceTest, AnUnknownNameFailsNamingIt) {
  try {
    LoadCursor("TESTMINUS");
    ADD_FAILURE() << "no exception";
  } catch (const EResourceError& E) {
    EXPECT_STREQ(E.what(), "There is no cursor resource named 'TESTMINUS'");
  }
  // A shape of the same name that is not the loaded one is still unknown.
  LoadCursor("TESTPLUS");
  TCursorShape Stray{0, "TESTPLUS", {}, {}};
  EXPECT_THROW(DestroyCursor(&Stray), EWindowError);
}

}  // namespace
}  // namespace hosttest
