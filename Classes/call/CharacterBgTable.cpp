/*
 * Describes the scenery of six character backgrounds as constant tables, one row per image, and
 * hands out the table that belongs to a character id. The tables are built through two helpers,
 * which differ in whether an image's height changes on LAYOUT_IPHONE. Tags are unique across all
 * six tables and stay below CONTROLS_TOUCH_KEY, because touchReady uses both as keys. File names
 * are not unique: Cloud_1, for instance, stands in five tables, so a name means an image only
 * together with its character.
 */
#include "call/CharacterBgTable.h"

#include "call/CharacterTable.h"

namespace {

using R = BgItemRole;
// Must stay above the tables: objects in one source file are initialised in order of definition,
// and the rows copy this value while they are built.
const engine::Vec2 kCentre(0.5f, 0.5f);

// A row that sits at the same height on every layout class.
BgItemRow row(const char* file, int tag, float x, float y, bool visible = true,
              BgItemRole role = R::SCENERY, engine::Vec2 anchor = kCentre) {
  // The height is passed twice, once for each layout. A row that needs its own anchor has to spell
  // out visibility and role first, as the plants of kMonkey do.
  return BgItemRow{file, tag, x, y, y, visible, role, anchor};
}

// A sky row, raised on LAYOUT_IPHONE.
BgItemRow sky(const char* file, int tag, float x, float y, float yOnIphone,
              BgItemRole role = R::SCENERY) {
  // Sky rows are always visible and centred; one that must start hidden needs a full BgItemRow.
  return BgItemRow{file, tag, x, y, yOnIphone, true, role, kCentre};
}

// Door_2, Table_3 and Table_5 start hidden at exactly the position of Door_1, Table_2 and Table_4,
// so a moved image needs its partner moved too. Tags here run from 11 straight to 20.
const std::vector<BgItemRow> kCat = {
    row("Door_1", 11, 5, 45.5f),       row("Door_2", 12, 5, 45.5f, false),
    sky("Picture", 13, 50, 72, 78),    row("Table_1", 14, 91.5f, 27.2f),
    row("Table_2", 15, 91.5f, 20.4f),  row("Table_3", 16, 91.5f, 20.4f, false),
    row("Table_4", 17, 91.5f, 29.8f),  row("Table_5", 18, 91.5f, 29.8f, false),
    row("Flower_2", 19, 91.1f, 38.9f), row("Flower", 20, 91.1f, 52),
};

// After 29 the tags go on with 210, not 30: the leading 2 is kept and the row number follows. The
// plants are placed by a bottom corner, with coordinates partly below 0 or above 100.
const std::vector<BgItemRow> kMonkey = {
    sky("Sun", 21, 22, 75, 80, R::SUN),
    sky("Cloud_3", 22, 2, 74, 79, R::CLOUD_RIGHT),
    sky("Cloud_2", 23, 53, 74, 79, R::CLOUD_LEFT),
    sky("Cloud_1", 24, 103, 76, 81, R::CLOUD_RIGHT),
    row("Bg_2", 25, 17, 49),
    row("Bg_3", 26, 92, 48),
    sky("Liana_1", 27, 37.6f, 76.8f, 88.8f),
    sky("Liana_2", 28, 75.7f, 81.5f, 93.5f),
    row("Plant_2", 29, -11.6f, -7, true, R::SCENERY, engine::Vec2(0, 0)),
    row("Plant_1", 210, -8.1f, 6.7f, true, R::SCENERY, engine::Vec2(0, 0)),
    row("Plant_4", 211, 110.5f, -10.1f, true, R::SCENERY, engine::Vec2(1, 0)),
    row("Plant_3", 212, 97, -4.3f, true, R::SCENERY, engine::Vec2(1, 0)),
};

// Sky rows rise by 7 on LAYOUT_IPHONE, for example the sun from 76.4 to 83.4.
const std::vector<BgItemRow> kPirate = {
    sky("Sun", 31, 34.4f, 76.4f, 83.4f, R::SUN),
    sky("Cloud_1", 32, 86.4f, 72.5f, 79.5f, R::CLOUD_RIGHT),
    sky("Cloud_2", 33, 14.4f, 72, 79, R::CLOUD_LEFT),
    sky("Cloud_3", 34, 58.3f, 78.2f, 85.2f, R::CLOUD_RIGHT),
    row("Water", 35, 50, 36, true, R::WATER_PIRATE),
    row("Boat", 36, 50, 20),
    row("Big_barrel_2", 37, 16.9f, 19.5f),
    row("Big_barrel_1", 38, 15.8f, 30.2f),
    row("Small_barrel_2", 39, 7.8f, 14),
    row("Small_barrel_1", 310, 7.2f, 22.4f),
    row("Chest_4", 311, 83.1f, 16),
    row("Chest_2", 312, 88.8f, 31.3f, false),
    row("Chest_3", 313, 85.5f, 29.2f),
    row("Chest_1", 314, 85.4f, 21.1f),
};

const std::vector<BgItemRow> kCow = {
    sky("Sun", 41, 40, 78, 85, R::SUN),
    sky("Cloud_1", 42, 14, 73, 80, R::CLOUD_RIGHT),
    sky("Cloud_2", 43, 62, 79, 86, R::CLOUD_RIGHT),
    sky("Cloud_3", 44, 93, 68, 75, R::CLOUD_LEFT),
    row("Bg_2", 45, 11, 55),
    row("Bg_3", 46, 22, 55),
    row("Bg_4", 47, 74, 54),
    row("Bg_5", 48, 93, 52),
    row("Flower_1_2", 49, 18, 15),
    row("Flower_1_1", 410, 18, 20),
    row("Flower_2_2", 411, 86, 16),
    row("Flower_2_1", 412, 86, 22),
    row("Flower_3_2", 413, 10, 25),
    row("Flower_3_1", 414, 10, 28.5f),
    row("Flower_4_2", 415, 93, 25),
    row("Flower_4_1", 416, 93, 28),
};

// The rise is 10 here, so sky offsets cannot be shared between tables.
const std::vector<BgItemRow> kFairy = {
    sky("Sun", 51, 15, 75, 85, R::SUN),
    sky("Cloud_1", 52, 16, 69, 79, R::CLOUD_RIGHT),
    sky("Cloud_2", 53, 60, 77.6f, 87.6f, R::CLOUD_LEFT),
    sky("Cloud_3", 54, 96, 74, 84, R::CLOUD_LEFT),
    row("Bg_2", 55, 15, 49),
    row("Bg_3", 56, 81, 52),
    row("Flower_1_2", 57, 18, 14),
    row("Flower_1_1", 58, 18, 20),
    row("Flower_2_2", 59, 93, 22),
    row("Flower_2_1", 510, 93, 26),
    row("Mashroom_1_2", 511, 8, 23),
    row("Mashroom_1", 512, 8, 28),
    row("Mashroom_2_2", 513, 83, 15),
    row("Mashroom_2", 514, 83, 22),
};

// Umbrella_1 is placed by the point 62% along its bottom edge, so its coordinates don't compare
// directly with those of the centred Umbrella_2.
const std::vector<BgItemRow> kFrog = {
    sky("Sun", 61, 15, 76, 83, R::SUN),
    sky("Cloud_1", 62, 0, 69, 76, R::CLOUD_RIGHT),
    sky("Cloud_2", 63, 50, 79, 86, R::CLOUD_LEFT),
    sky("Cloud_3", 64, 95, 66, 73, R::CLOUD_LEFT),
    row("Water", 65, 50, 40.5f, true, R::WATER_FROG),
    row("Sand", 66, 50, 18.6f),
    row("Umbrella_2", 67, 17, 32.5f),
    row("Umbrella_1", 68, 21, 33.5f, true, R::SCENERY, engine::Vec2(0.62f, 0)),
    row("Shell_pink_2", 69, 81, 34),
    row("Shell_pink_1", 610, 81, 36.5f),
    row("Shell_red_2", 611, 15, 16),
    row("Shell_red_1", 612, 15, 20),
    row("Ball_2", 613, 81, 15),
    row("Ball_1", 614, 81, 22),
};

}  // namespace

// The tables are told apart by argument position alone, in the order of their tags' leading digit,
// 1 to 6.
const std::vector<BgItemRow>& characterBgTable(int characterId) {
  return pickByCharacterId(characterId, kCat, kMonkey, kPirate, kCow, kFairy, kFrog);
}
