// The magnifier's lens: where it goes, what it shows, and its life with the switch.
#include <gtest/gtest.h>

#include "show/magnifier.h"
#include "show_rig.h"

namespace qm {
namespace {

using test::ShowRig;

// The cases fit a lens 200 pixels square placed 20 pixels right of and below the pointer, which
// flips to the other side when it would cross the screen edge. 1700+20+200 = 1920 still fits,
// while 1701 overruns and goes to 1701−220 = 1481. y flips the same way, starting at 861.
TEST(Magnifier, TheLensGoesBesideThePointerAndFlipsNearTheEdges) {
    const Rect screen{0, 0, 1920, 1080};
    struct Case {
        int mx, my, x, y;
    };
    for (const Case c :
         {Case{100, 100, 120, 120}, Case{1700, 100, 1720, 120}, Case{1701, 100, 1481, 120},
          Case{100, 861, 120, 641}, Case{1900, 1070, 1680, 850}}) {
        EXPECT_EQ(Magnifier::lens_position(c.mx, c.my, screen), std::make_pair(c.x, c.y))
            << c.mx << "," << c.my;
    }
}

TEST(Magnifier, ShowsEveryThirdPixelAsANinePixelSquareUnderTheCrossHair) {
    Magnifier m;
    std::vector<std::uint32_t> pixels(66 * 66);
    for (int y = 0; y < 66; ++y)
        for (int x = 0; x < 66; ++x)
            pixels[static_cast<std::size_t>(y * 66 + x)] = 0xff000000u | (x << 16) | (y << 8) | 7;
    m.draw(pixels);
    const auto items = m.canvas().items();
    // 66/3 = 22 samples per side give 484 cells of 9 pixels (22×9 = 198), followed by the two
    // cross-hair lines.
    ASSERT_EQ(items.size(), 22u * 22 + 2);
    EXPECT_EQ(items[0].coords, (std::vector<double>{0, 0, 9, 9}));
    EXPECT_EQ(items[1].coords, (std::vector<double>{9, 0, 18, 9}));
    EXPECT_EQ(items[1].fill, parse_color("#030007"));   // pixel (3, 0)
    EXPECT_EQ(items[22].fill, parse_color("#000307"));  // pixel (0, 3)
    EXPECT_EQ(items[483].coords, (std::vector<double>{189, 189, 198, 198}));
    EXPECT_FALSE(items[0].outline.has_value());
    EXPECT_EQ(items[484].coords, (std::vector<double>{92, 100, 108, 100}));
    EXPECT_EQ(items[485].coords, (std::vector<double>{100, 92, 100, 108}));
    EXPECT_EQ(items[485].fill, parse_color("#FF0000"));
    for (const Item& it : items)
        EXPECT_EQ(it.layer, Layer::Magnifier);
    // Nothing captured: black under the cross-hair.
    m.draw({});
    EXPECT_EQ(m.canvas().size(), 2u);
    EXPECT_EQ(m.canvas().background, parse_color("#000000"));
}

TEST(Magnifier, AFreshLensAtTheCornerFollowsThePointerEveryFrameUntilSwitchedOff) {
    ShowRig r;
    QuillMarch& show = r.start();
    r.host.capture.assign(66 * 66, 0xff123456u);
    show.toggle_magnifier();
    // Switching on places the lens at (0, 0) before any frame runs. The first frame moves it
    // beside the pointer and grabs a 66×66 square centred on the pointer (500−33 = 467).
    EXPECT_EQ(r.host.lens_at, (std::vector<int>{0, 0}));
    r.probes.cursor = {500, 400};
    r.frame();
    EXPECT_EQ(r.host.lens_at, (std::vector<int>{520, 420}));
    EXPECT_EQ(r.host.captured_at, (std::vector<int>{467, 367, 66, 66}));
    // 484 cells plus the two cross-hair lines.
    EXPECT_EQ(r.host.lens_items, 486u);
    show.toggle_visibility();  // hiding the circus leaves the lens alone
    r.frame();
    EXPECT_EQ(r.host.lens_hides, 0);
    show.toggle_magnifier();
    EXPECT_EQ(r.host.lens_hides, 1);
    const int shows = r.host.lens_shows;
    r.frame();
    EXPECT_EQ(r.host.lens_shows, shows);  // off: no more pictures
}

}  // namespace
}  // namespace qm
