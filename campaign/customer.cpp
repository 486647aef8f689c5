#include "campaign/customer.h"

#include "campaign/game_gui.h"

int TCustomer::DecreaseContainer(int contentType, float x, float y) {
    if (!ProductList) return 0;
    for (const auto& line : *ProductList) {
        if (!line || line->ContentType != contentType) continue;
        if (line->Count - line->DeleteCount <= 0) continue;
        if (gameGUI)
            gameGUI->CreateHarvestedParticle(x - 50, y + 60, line->X, line->Y,
                                             weak_from_this().lock(), line);
        line->DeleteCount += 1;
        return 1;
    }
    return 0;
}
