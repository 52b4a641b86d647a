/*
 * Draws a set of 24-row colour pictures as text and adds them, under fixed names, to the registry
 * that Resources() returns. Each character of a row stands for one pixel, and one shared legend
 * turns it into a colour, so a picture is edited by retyping its characters. The single entry
 * point runs the adding step once per process, however often it is called. The legend is a
 * namespace-level vector built at start-up, so the entry point must not be called from another
 * unit's static initialiser, which could run before the legend is filled.
 */
#include "vxout/palettebitmaps.h"

#include "host/graphics/resources.h"

namespace vx {

using namespace host;

namespace {

// The classic 16 colours; silver, the palette's face, fills the background.
const std::vector<TPictureInk> PaletteLegend{
    {'#', ColorToPixel(RGB(0, 0, 0))},        // black
    {'M', ColorToPixel(RGB(128, 0, 0))},      // maroon
    {'G', ColorToPixel(RGB(0, 128, 0))},      // green
    {'O', ColorToPixel(RGB(128, 128, 0))},    // olive
    {'N', ColorToPixel(RGB(0, 0, 128))},      // navy
    {'P', ColorToPixel(RGB(128, 0, 128))},    // purple
    {'T', ColorToPixel(RGB(0, 128, 128))},    // teal
    {'.', ColorToPixel(RGB(192, 192, 192))},  // silver
    {'-', ColorToPixel(RGB(128, 128, 128))},  // gray
    {'r', ColorToPixel(RGB(255, 0, 0))},      // red
    {'l', ColorToPixel(RGB(0, 255, 0))},      // lime
    {'y', ColorToPixel(RGB(255, 255, 0))},    // yellow
    {'b', ColorToPixel(RGB(0, 0, 255))},      // blue
    {'f', ColorToPixel(RGB(255, 0, 255))},    // fuchsia
    {'a', ColorToPixel(RGB(0, 255, 255))},    // aqua
    {'w', ColorToPixel(RGB(255, 255, 255))},  // white
};

// Adds the pictures one after another and has no guard of its own: a second run would add the same
// names again, so it is reached through RegisterPaletteBitmaps. The pictures share one way of
// shading. White on the top and left with gray or black on the bottom and right looks raised, and
// the reverse looks sunken. In the first picture the outer gray and black edge with white below
// and right makes a sunken well, and the bars inside it are raised. Those bars are four rows high:
// counting from 0, rows 3 to 6, 7 to 10, 11 to 14 and, after a three-row gray gap, 18 to 21.
void AddPaletteBitmaps() {
  // A short name for the shared table, not a second one. Changing an ink there recolours each
  // picture below that uses its character, while a new character needs its entry there before a
  // row can use it.
  const std::vector<TPictureInk>& Legend = PaletteLegend;
  // One row of characters per line, so that the pictures stay pictures.
  // clang-format off
  Resources().AddBitmap({.Name = "TVXGROUPBAR",
                         .Legend = Legend,
                         .Rows = {
                             "........................",
                             ".---------------------w.",
                             ".-####################w.",
                             ".-#wwwwwwwwwwwwwwwww#-w.",
                             ".-#w...###.##......-#-w.",
                             ".-#w----------------#-w.",
                             ".-###################-w.",
                             ".-#wwwwwwwwwwwwwwwww#-w.",
                             ".-#w...###.##......-#-w.",
                             ".-#w----------------#-w.",
                             ".-###################-w.",
                             ".-#wwwwwwwwwwwwwwwww#-w.",
                             ".-#w...###.##......-#-w.",
                             ".-#w----------------#-w.",
                             ".-###################-w.",
                             ".-#-------------------w.",
                             ".-#-------------------w.",
                             ".-#-------------------w.",
                             ".-#wwwwwwwwwwwwwwwww#-w.",
                             ".-#w...###.##......-#-w.",
                             ".-#w----------------#-w.",
                             ".-###################-w.",
                             ".wwwwwwwwwwwwwwwwwwwwww.",
                             "........................",
                         }});
  // Three items sit one below the other in a sunken white well, each a coloured block with a gray
  // line for its label. The step is six rows: blocks start on rows 4, 10 and 16, counting from 0,
  // and their labels lie on rows 9, 15 and 21. Each block is a bright 4 by 3 area with the dark
  // shade of the same colour along its right and bottom, which makes it 5 by 4. The block covers
  // columns 9 to 13 and the label columns 8 to 14, so both are centred on column 11; move them
  // together.
  Resources().AddBitmap({.Name = "TVXVERTLISTVIEW",
                         .Legend = Legend,
                         .Rows = {
                             "........................",
                             ".---------------------w.",
                             ".-####################w.",
                             ".-#wwwwwwwwwwwwwwwwwwww.",
                             ".-#wwwwwwyyyyOwwwwwwwww.",
                             ".-#wwwwwwyyyyOwwwwwwwww.",
                             ".-#wwwwwwyyyyOwwwwwwwww.",
                             ".-#wwwwwwOOOOOwwwwwwwww.",
                             ".-#wwwwwwwwwwwwwwwwwwww.",
                             ".-#wwwww-------wwwwwwww.",
                             ".-#wwwwwwrrrrMwwwwwwwww.",
                             ".-#wwwwwwrrrrMwwwwwwwww.",
                             ".-#wwwwwwrrrrMwwwwwwwww.",
                             ".-#wwwwwwMMMMMwwwwwwwww.",
                             ".-#wwwwwwwwwwwwwwwwwwww.",
                             ".-#wwwww-------wwwwwwww.",
                             ".-#wwwwwwbbbbNwwwwwwwww.",
                             ".-#wwwwwwbbbbNwwwwwwwww.",
                             ".-#wwwwwwbbbbNwwwwwwwww.",
                             ".-#wwwwwwNNNNNwwwwwwwww.",
                             ".-#wwwwwwwwwwwwwwwwwwww.",
                             ".-#wwwww-------wwwwwwww.",
                             ".wwwwwwwwwwwwwwwwwwwwww.",
                             "........................",
                         }});
  // This picture uses no silver at all: its pattern runs to the edges, and its top-left pixel is
  // aqua. Aqua lines lie on every fourth row from row 0 to row 20, and white dots stand in columns
  // 6 and 17 on the even rows only, which gives two dotted vertical lines. Between them the upper
  // arrow widens by two pixels a row, 2, 4, 6, 8, on rows 2 to 5, and the lower one narrows the
  // same way on rows 18 to 21. Even widths keep both arrows centred between columns 11 and 12, the
  // middle of a 24-pixel row.
  Resources().AddBitmap({.Name = "TVXTRANSPSCROLLBAR",
                         .Legend = Legend,
                         .Rows = {
                             "aaaaaawaaaaaaaaaawaaaaaa",
                             "TTTTTTTTTTTTTTTTTTTTTTTT",
                             "TTTTTTwTTTT##TTTTwTTTTTT",
                             "TTTTTTTTTT####TTTTTTTTTT",
                             "aaaaaawaa######aawaaaaaa",
                             "TTTTTTTT########TTTTTTTT",
                             "TTTTTTwTTTTTTTTTTwTTTTTT",
                             "TTTTTTTTTTTTTTTTTTTTTTTT",
                             "aaaaaawaaaaaaaaaawaaaaaa",
                             "TTTTTTTTTTTTTTTTTTTTTTTT",
                             "TTTTTTwTTTTTTTTTTwTTTTTT",
                             "TTTTTTTTTTTTTTTTTTTTTTTT",
                             "aaaaaawaaaaaaaaaawaaaaaa",
                             "TTTTTTTTTTTTTTTTTTTTTTTT",
                             "TTTTTTwTTTTTTTTTTwTTTTTT",
                             "TTTTTTTTTTTTTTTTTTTTTTTT",
                             "aaaaaawaaaaaaaaaawaaaaaa",
                             "TTTTTTTTTTTTTTTTTTTTTTTT",
                             "TTTTTTwT########TwTTTTTT",
                             "TTTTTTTTT######TTTTTTTTT",
                             "aaaaaawaaa####aaawaaaaaa",
                             "TTTTTTTTTTT##TTTTTTTTTTT",
                             "TTTTTTwTTTTTTTTTTwTTTTTT",
                             "TTTTTTTTTTTTTTTTTTTTTTTT",
                         }});
  // A raised bar at the top and another near the bottom enclose a gray area with two items. The
  // items repeat every seven rows: blocks start on rows 6 and 13, counting from 0, and their white
  // label lines are on rows 11 and 18. The second label therefore touches the lower bar, which
  // starts on row 19, with no gray row between. The blocks are five pixels wide and the labels
  // eight, so their centres differ by half a pixel and cannot be made to match without changing a
  // width. Black reaches the top-left pixel here, so the picture has no silver margin.
  Resources().AddBitmap({.Name = "TVXOUTBAR",
                         .Legend = Legend,
                         .Rows = {
                             "########################",
                             "#wwwwwwwwwwwwwwwwwwwww##",
                             "#w.....###.##........-##",
                             "#w--------------------##",
                             "########################",
                             "#----------------------#",
                             "#---------yyyyO--------#",
                             "#---------yyyyO--------#",
                             "#---------yyyyO--------#",
                             "#---------OOOOO--------#",
                             "#----------------------#",
                             "#-------wwwwwwww-------#",
                             "#----------------------#",
                             "#---------aaaaT--------#",
                             "#---------aaaaT--------#",
                             "#---------aaaaT--------#",
                             "#---------TTTTT--------#",
                             "#----------------------#",
                             "#-------wwwwwwww-------#",
                             "#wwwwwwwwwwwwwwwwwwwww##",
                             "#w.....###.##........-##",
                             "#w--------------------##",
                             "########################",
                             "########################",
                         }});
  // An 18 by 18 raised button with a three-pixel margin on each side, so it covers rows and
  // columns 3 to 20. White runs along the top and left, gray is the inner and black the outer
  // shade at the bottom and right. The arrow grows by two pixels a row from 2 to 12 over rows 8 to
  // 13. It is centred on the whole picture, between columns 11 and 12, and not on the button's
  // face, which leaves two free columns at its left and one at its right. The face is the same
  // silver as the margin, so keying out the top-left colour would drop both.
  Resources().AddBitmap({.Name = "TVXSCROLLBUTTON",
                         .Legend = Legend,
                         .Rows = {
                             "........................",
                             "........................",
                             "........................",
                             "...wwwwwwwwwwwwwwwww#...",
                             "...w...............-#...",
                             "...w...............-#...",
                             "...w...............-#...",
                             "...w...............-#...",
                             "...w.......##......-#...",
                             "...w......####.....-#...",
                             "...w.....######....-#...",
                             "...w....########...-#...",
                             "...w...##########..-#...",
                             "...w..############.-#...",
                             "...w...............-#...",
                             "...w...............-#...",
                             "...w...............-#...",
                             "...w...............-#...",
                             "...w...............-#...",
                             "...w----------------#...",
                             "...##################...",
                             "........................",
                             "........................",
                             "........................",
                         }});
  // A single raised band of 12 rows, 6 to 17, with six silver rows above and below it, so it
  // stands in the middle of the picture. It reaches both side edges, and silver appears only above
  // and below. The face is gray instead of silver to let the white strokes on rows 9 to 13 stand
  // out. Those strokes have two plain gray rows above them and three below, since nine face rows
  // less the five used leave an even split impossible only by one row's shift of the text.
  Resources().AddBitmap({.Name = "TVXOUTHEADER",
                         .Legend = Legend,
                         .Rows = {
                             "........................",
                             "........................",
                             "........................",
                             "........................",
                             "........................",
                             "........................",
                             "wwwwwwwwwwwwwwwwwwwwwww#",
                             "w----------------------#",
                             "w----------------------#",
                             "w---w-----w------------#",
                             "w---w-ww--w----w--w-w--#",
                             "w---w-w-w-ww--w-w--w---#",
                             "w---w-w-w-w-w-w-w--w---#",
                             "w---w-w-w-ww---w--w-w--#",
                             "w----------------------#",
                             "w----------------------#",
                             "w----------------------#",
                             "########################",
                             "........................",
                             "........................",
                             "........................",
                             "........................",
                             "........................",
                             "........................",
                         }});
  // A raised window holds a navy caption band above a framed pane. The band covers rows 2 to 8,
  // counting from 0, and its white caption stroke is on row 5, the middle one. The small raised
  // button at its right takes rows 3 to 7, which leaves one navy row above and below it. Both the
  // button and the stroke have to move if the band changes height. White also fills the top-left
  // pixel, as part of the window's lit edge, so that pixel is no background colour here.
  Resources().AddBitmap({.Name = "TVXHEADERPANEL",
                         .Legend = Legend,
                         .Rows = {
                             "wwwwwwwwwwwwwwwwwwwwwww#",
                             "w.....................-#",
                             "w.NNNNNNNNNNNNNNNNNNNN-#",
                             "w.NNNNNNNNNNNNNwwwww#N-#",
                             "w.NNNNNNNNNNNNNw#.#-#N-#",
                             "w.NNwwwNwwNNNNNw.#.-#N-#",
                             "w.NNNNNNNNNNNNNw#-#-#N-#",
                             "w.NNNNNNNNNNNNN######N-#",
                             "w.NNNNNNNNNNNNNNNNNNNN-#",
                             "w.....................-#",
                             "w.---------------------#",
                             "w.-wwwwwwwwwwwwwwwwww--#",
                             "w.-w.................--#",
                             "w.-w.................--#",
                             "w.-w.................--#",
                             "w.-w.................--#",
                             "w.-w.................--#",
                             "w.-w.................--#",
                             "w.-w.................--#",
                             "w.-w.................--#",
                             "w.-w.................--#",
                             "w.---------------------#",
                             "w----------------------#",
                             "########################",
                         }});
  // Each side of the inner frame has its own style. The left is solid white, three pixels wide;
  // the top and right are dotted gray, with a dot on every other pixel; the bottom is a gray row
  // over a black one. At the bottom left the white side gives up one column per row, from columns
  // 2 to 4 down to 2 to 3 on row 19 and column 2 alone on row 20, which forms a slanted join with
  // the bottom side. Shifting one of these rows alone breaks that slant.
  Resources().AddBitmap({.Name = "TVXBORDEREDPANEL",
                         .Legend = Legend,
                         .Rows = {
                             "........................",
                             ".----------------------.",
                             ".-wwwwwwwwwwwwwwwwwwww-.",
                             ".-www-.-.-.-.-.-.-.--.-.",
                             ".-www.................-.",
                             ".-www...............-.-.",
                             ".-www.................-.",
                             ".-www...............-.-.",
                             ".-www.................-.",
                             ".-www...............-.-.",
                             ".-www.................-.",
                             ".-www...............-.-.",
                             ".-www.................-.",
                             ".-www...............-.-.",
                             ".-www.................-.",
                             ".-www...............-.-.",
                             ".-www.................-.",
                             ".-www...............-.-.",
                             ".-www.................-.",
                             ".-ww-----------------.-.",
                             ".-w##################.-.",
                             ".-w...................-.",
                             ".----------------------.",
                             "........................",
                         }});
  // Silver bars three pixels wide divide the window into one tall pane at the left and two at the
  // right. Gray dots along the middle of each bar look like grips: column 10 on rows 9, 11 and 13
  // for the upright bar, columns 15 and 17 on row 12 for the level one. The right panes each have
  // six white rows, 3 to 8 and 15 to 20, so the level bar must stay on rows 11 to 13 to keep them
  // equal.
  Resources().AddBitmap({.Name = "TVXSPLITTERPANEL",
                         .Legend = Legend,
                         .Rows = {
                             "wwwwwwwwwwwwwwwwwwwwwww#",
                             "w.....................-#",
                             "w.-------...-----------#",
                             "w.-wwwww-...-wwwwwwww--#",
                             "w.-wwwww-...-wwwwwwww--#",
                             "w.-wwwww-...-wwwwwwww--#",
                             "w.-wwwww-...-wwwwwwww--#",
                             "w.-wwwww-...-wwwwwwww--#",
                             "w.-wwwww-...-wwwwwwww--#",
                             "w.-wwwww-.-.-wwwwwwww--#",
                             "w.-wwwww-...-----------#",
                             "w.-wwwww-.-...........-#",
                             "w.-wwwww-......-.-....-#",
                             "w.-wwwww-.-...........-#",
                             "w.-wwwww-...-----------#",
                             "w.-wwwww-...-wwwwwwww--#",
                             "w.-wwwww-...-wwwwwwww--#",
                             "w.-wwwww-...-wwwwwwww--#",
                             "w.-wwwww-...-wwwwwwww--#",
                             "w.-wwwww-...-wwwwwwww--#",
                             "w.-wwwww-...-wwwwwwww--#",
                             "w.-------...-----------#",
                             "w----------------------#",
                             "########################",
                         }});
  // clang-format on
}

}  // namespace

// Can be called before each use of the pictures; calls after the first successful one add nothing.
void RegisterPaletteBitmaps() {
  // The comma operator runs the adding step and then yields true, because a void result cannot
  // initialise a bool. A function-level static is initialised once, even when threads call
  // together, and the others wait until it is done. If the adding step throws, the static stays
  // uninitialised and the next call starts again from the first picture.
  static const bool Registered = (AddPaletteBitmaps(), true);
  (void)Registered;
}

}  // namespace vx
