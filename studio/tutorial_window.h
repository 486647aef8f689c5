// The picture tutorial window a screen owns: numbered page pictures, an optional title
// picture above them and back, close and next buttons under them. The close button is
// offered on the last page only and ends the tutorial (isActive 0); the owner stops
// stepping and drawing the window then.
#pragma once

#include <memory>
#include <vector>

#include "framework/widgets/menu.h"
#include "platform/graphics/image.h"

class QMTutorial {
public:
    virtual ~QMTutorial() = default;

    // One entry per page; empty until the page is added.
    std::vector<plat::ImagePtr> pages;
    int numPages = 0;
    int currPage = 0;
    int pageAddCounter = 0;
    TMenuRef menu;
    // Carried for the owner; the window does not read it.
    int showThisTutorial = 1;
    // The anchor: the page's top-left corner, the title 177 pixels above it, the
    // buttons 160 pixels below it. Set before Init to move the buttons.
    int posx;
    int posy;
    int width = 0;
    int height = 0;
    int isActive = 0;
    plat::ImagePtr titleImage;

    QMTutorial();

    // With a prefix, the pages are Game.ImagePath + prefix + 1 .. numPages + ".png"; with
    // none, the owner adds them with AddPage. An empty title name means no title.
    virtual int Init(int showTutorial, int pageCount, const String& pagePrefix,
                     const String& titleImageName);
    // The next page's index, or 0 (nothing loaded) once every page is present.
    virtual int AddPage(const String& pictureName);
    virtual int Logic();
    virtual int Draw();
    // A step towards a page that was never added is refused silently.
    virtual int PrevPage();
    virtual int NextPage();
    virtual int Close();
    // Told the page shown: 0 at the first page added, then each new page index.
    virtual int selectPage(int page);

private:
    int TurnTo(int page, const char16_t* sound);
};
