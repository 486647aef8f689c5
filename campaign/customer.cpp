#include "campaign/customer.h"

#include "campaign/harvest_particle_standin.h"

int TCustomer::DecreaseContainer(int contentType, float x, float y) {
    if (!ProductList) return 0;
    for (const auto& line : *ProductList) {
        if (!line || line->ContentType != contentType) continue;
        if (line->Count - line->DeleteCount <= 0) continue;
        CreateHarvestedParticle(x - 50, y + 60, line->X, line->Y, *this, *line);
        line->DeleteCount += 1;
        return 1;
    }
    return 0;
}
