// Move mode: the object in the hand follows the pointer tile by tile and shows whether
// it fits, a magic cloud snaps onto crop fields, the window that asks which of a field
// and its cloud to take, and the abort that puts a held object back.
#include <algorithm>

#include "dize/dize_map.h"
#include "dize/farm_windows.h"
#include "dize/farmplay.h"
#include "dize/objects/crop_field.h"
#include "dize/objects/objects.h"
#include "dize/player.h"
#include "dize/pointer_modes.h"
#include "dize/state.h"
#include "framework/bitmap_font.h"
#include "framework/globals.h"
#include "framework/input_layer.h"
#include "framework/widgets/button_builders.h"
#include "framework/widgets/studio_mouse.h"
#include "platform/graphics/graphics.h"
#include "studio/game_text.h"
#include "studio/picture_slots.h"
#include "studio/studio_text.h"

namespace {

constexpr int kGridColumns = 35;
constexpr int kGridRows = 26;

// The choice window's two candidate areas.
bool OverLeftCandidate(int x, int y) {
    return x > 400 && x < 490 && y > 360 && y < 430;
}
bool OverRightCandidate(int x, int y) {
    return x > 540 && x < 610 && y > 360 && y < 430;
}

// The footprint's middle under the pointer (shifted by the offset), kept on the grid
// and off its top row.
void TileUnderPointer(const TMapObject& obj, int offset, int& mx, int& my) {
    mx = (kmouse->x - 4) / TFarmplay::kTileWidth - obj.tileWidth / 2 + offset;
    my = (kmouse->y - 17) / TFarmplay::kTileHeight - obj.tileHeight / 2 + offset;
    if (mx < 0) mx = 0;
    if (mx + obj.tileWidth > kGridColumns) mx = kGridColumns - obj.tileWidth;
    if (my < 1) my = 1;
    if (my + obj.tileHeight > kGridRows) my = kGridRows - obj.tileHeight;
}

// The grid lets an object stand from row 1 to the last row, under the bars drawn over the
// field's top and foot. An object put down stays clear of both: its footprint and its picture
// below the customers' planks, the heroine working at it with her head below them too, and its
// footprint, with what its drawing reaches under it, above the tool bar.
void KeepClearOfTheBars(TDizeMap& map, const TMapObjectRef& obj, int& my) {
    const int lastEnd = TFarmplay::kRowsClearOfToolBar;
    if (my + obj->tileHeight > lastEnd) my = lastEnd - obj->tileHeight;
    // Her walk point stands where it stood from the object's point when it was taken.
    const float toWalkPoint = obj->harvestY - obj->prevsy;
    // Half its picture's height, which stands on the footprint's foot.
    const float halfHeight =
        static_cast<float>(TFarmplay::kFieldTop + TFarmplay::kTileHeight * obj->tileHeight) -
        map.GetScreenPositionY(0, obj);
    const auto clear = [&](int row) {
        const float sy = map.GetScreenPositionY(static_cast<float>(row), obj);
        const float top =
            std::min(static_cast<float>(TFarmplay::kFieldTop + TFarmplay::kTileHeight * row),
                     sy - halfHeight);
        return top >= TFarmplay::kPlanksFoot &&
               sy + toWalkPoint - TFarmplay::kHeroineHeight >= TFarmplay::kPlanksFoot;
    };
    while (my + obj->tileHeight < lastEnd && !clear(my)) ++my;
}

}  // namespace

void DrawFarmWindowFrame(const char16_t* title, bool separator) {
    plat::SetColor(255, 255, 255);
    if (imgs) {
        plat::SetScale(0.65f, 0.5f);
        DrawPicture(imgs->backgroundPopup, 512, 409);
        plat::SetScale(0.75f, 0.75f);
        DrawPicture(imgs->banner, 512, 315);
        if (separator) {
            plat::SetRotation(90);
            plat::SetScale(0.25f, 1.0f);
            DrawPicture(imgs->bonusline2, 512, 390);
            plat::SetRotation(0);
        }
        plat::SetScale(1, 1);
    }
    if (BitMapFont25) {
        zqDrawBitmapText(GameText ? GameText->FindString(title) : String(), 512, 291, BitMapFont25,
                         1, 0, 1, 0);
    }
}

int TFarmplay::LogicMovingObjects() {
    const TMapObjectRef obj = movedObject ? movedObject->objectReference : nullptr;
    if (obj && kmouse) {
        if (obj->objType == TMapObject::objTypePeacock) {
            ProcessMovingPeacock();
        } else {
            int mx = 0, my = 0;
            TileUnderPointer(*obj, 0, mx, my);
            auto* cloud = dynamic_cast<TMagicCloud*>(obj.get());
            if (!cloud) KeepClearOfTheBars(*map, obj, my);
            float sx = map->GetScreenPositionX(static_cast<float>(mx), obj);
            float sy = map->GetScreenPositionY(static_cast<float>(my), obj);
            if (cloud && obj->objType == TMapObject::objTypeMagicCloud) {
                // A cloud sits on the field under the pointer, else one tile down-right.
                if (const TMapObjectRef field = map->GetObjectAtMapPosition(
                        mouseMapX, mouseMapY, TMapObject::objTypeSoil)) {
                    sx = field->sx;
                    sy = field->sy;
                    mx = static_cast<int>(field->mx);
                    my = static_cast<int>(field->my);
                } else {
                    ++mx;
                    ++my;
                }
                if (my >= kGridRows) {
                    my = kGridRows - 1;
                    sy = MapToScreenY(my);
                }
                if (mx >= kGridColumns) {
                    mx = kGridColumns - 1;
                    sx = MapToScreenX(mx);
                }
                cloud->mx = static_cast<float>(mx);
                cloud->my = static_cast<float>(my);
                cloud->UpdateDrawPosition(sx, sy);
                movedObject->doNotDraw =
                    kmouse->x <= 1 || kmouse->x >= 1018 || kmouse->y <= 1 || kmouse->y >= 718 ? 1
                                                                                              : 0;
            }
            obj->mx = static_cast<float>(mx);
            obj->sx = sx;
            obj->my = static_cast<float>(my);
            obj->sy = sy;
            crashesWithObject = 0;
            if (cloud && obj->objType == TMapObject::objTypeMagicCloud) {
                if (map->TileHasTwoClouds(obj->mx, obj->my)) {
                    crashesWithObject = 1;
                    obj->markAsCrashObject = 1;
                }
            } else {
                crashesWithObject = map->CheckAndMarkObjectCrash(obj);
            }
        }
    }
    highlightedObject.reset();
    map->LogicMove();
    container->LogicMove();
    return 0;
}

int TFarmplay::ProcessMovingPeacock() {
    const TMapObjectRef obj = movedObject ? movedObject->objectReference : nullptr;
    if (!obj || !kmouse) return 0;
    int mx = 0, my = 0;
    TileUnderPointer(*obj, 1, mx, my);
    obj->mx = static_cast<float>(mx);
    obj->my = static_cast<float>(my);
    // The peacock stands one tile up-left of its tile.
    obj->sx = map->GetScreenPositionX(static_cast<float>(mx - 1), obj);
    obj->sy = map->GetScreenPositionY(static_cast<float>(my - 1), obj);
    crashesWithObject = map->CheckAndMarkObjectCrash(obj);
    return 0;
}

int TFarmplay::LogicAskWhatToMove() {
    if (!btnCancel) {
        btnCancel = zqMakeButton(u"cancel", u"cancelmo", 0, 0, 1);
        btnCancel->x = static_cast<float>(ScreenWidth2) - btnCancel->w2;
        btnCancel->y = static_cast<float>(ScreenHeight2 + 70);
    } else {
        btnCancel->Manage();
        if (btnCancel->Clicked || KeyHit(KEY_ESCAPE)) {
            dizeState = dizeStateMovingObjects;
            if (states) states->hasJustMadeSelection = 1;
        }
    }
    if (!kmouse) return 0;
    const int x = kmouse->x, y = kmouse->y;
    TMapObjectRef chosen;
    if (OverLeftCandidate(x, y) && kmouse->LeftClick() == 1) chosen = askObject1;
    if (OverRightCandidate(x, y) && kmouse->LeftClick() == 1) chosen = askObject2;
    if (chosen) {
        highlightedObject = chosen;
        movedObject->objectReference = chosen;
        movedObject->doNotDraw = 0;
        dizeState = dizeStateMovingObjects;
        if (states) states->hasJustMadeSelection = 1;
        chosen->SetPreviousPositions();
        PlayFarmSound(u"move1");
    }
    return 0;
}

int TFarmplay::DrawAskWhatToMove() {
    DrawFarmWindowFrame(u"Move Header", true);
    if (askObject1 && askObject2) {
        const bool firstIsField = askObject1->objType == TMapObject::objTypeSoil;
        const TMapObjectRef left = firstIsField ? askObject1 : askObject2;
        const TMapObjectRef right = firstIsField ? askObject2 : askObject1;
        const auto field = std::dynamic_pointer_cast<TSoil>(left);
        if (!field || field->plant <= TSoil::plantNone || field->plant >= TSoil::kPlantCount) {
            DrawPicture(imdb ? imdb->FindImage(u"objSoil") : nullptr, 447, 394);
        } else {
            DrawPicture(field->image, 447, 389);
            DrawPicture(field->plantImages[static_cast<size_t>(field->plant)][3], 447, 394);
        }
        DrawPicture(right->image, 577, 389);
        if (kmouse && imgs) {
            if (OverLeftCandidate(kmouse->x, kmouse->y))
                DrawPicture(imgs->msgbox1Selection, 447, 394);
            if (OverRightCandidate(kmouse->x, kmouse->y))
                DrawPicture(imgs->msgbox1Selection, 577, 394);
        }
    }
    if (btnCancel) btnCancel->Draw();
    return 0;
}

int TFarmplay::AbortMovedObject() {
    const TMapObjectRef obj = movedObject ? movedObject->objectReference : nullptr;
    if (obj) obj->RestorePreviousPosition();
    TurnOffMoveMode();
    ReloadToolButton(u"move", 0);
    if (hasBoughtAnObject != 0) {
        // The purchase was never paid: it only leaves the farm again.
        hasBoughtAnObject = 0;
        if (obj) map->RemoveObject(obj);
    }
    highlightedObject.reset();
    if (movedObject) {
        movedObject->objectReference.reset();
        movedObject->doNotDraw = 0;
    }
    map->UpdateMapLayout(1);
    crashesWithObject = 0;
    return 1;
}
