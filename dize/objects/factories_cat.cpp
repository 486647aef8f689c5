// The factory of the cat waiting for milk: the farm cat makes it on its own tile when
// it wants milk, and it is drawn where the farm cat stands, not on its footprint.
#include "dize/dize_map.h"
#include "dize/farmplay.h"
#include "dize/objects/cat.h"
#include "dize/objects/factory_pictures.h"
#include "dize/objects/objects.h"
#include "dize/play_shell.h"

TMapObjectRef TDizeMap::AddCat(float mx, float my) {
    auto cat = std::make_shared<TCatObject>();
    cat->mx = mx;
    cat->my = my;
    cat->objType = TMapObject::objTypeCatObject;
    cat->objState = 0;
    cat->image = FactoryPicture(u"catidle");
    cat->animIdle = Strips({u"catidle"}, nullptr, 1, 1.0f, 1, 1, false);
    const auto meow = {u"catanimmeow1.png", u"catanimmeow2.png"};
    SetOffset(meow, -5, 6);
    cat->animMeowing = Strips(meow, nullptr, 36, 2.0f, 0, 0, false);
    cat->imgHeight = FactoryPictureHeight(cat->image);
    cat->tileWidth = 1;
    cat->tileHeight = 1;
    if (const auto farm = TPlayShell::Farm(); farm && farm->cat) {
        cat->sx = farm->cat->sx;
        cat->sy = farm->cat->sy;
    }
    cat->UpdateMovement();
    cat->SetAnimation(cat->animIdle);
    if (cat->currentAnim && cat->currentAnim->admin) cat->currentAnim->admin->Start();
    return Insert(cat);
}
