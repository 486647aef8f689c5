// Stand-in for the HUD's delivery particle (the flight from the barn to an order
// line's icon), until the HUD brings it. Nothing flies: each call is only recorded, so
// tests can see that and where a delivery would have sent one.
#pragma once

#include <vector>

class TCustomer;
class TCustomerProduct;

struct HarvestedParticleCall {
    float x = 0;
    float y = 0;
    float lineX = 0;
    float lineY = 0;
    const TCustomer* customer = nullptr;
    const TCustomerProduct* line = nullptr;
};

int CreateHarvestedParticle(float x, float y, float lineX, float lineY, TCustomer& customer,
                            TCustomerProduct& line);
// The calls made so far; tests clear it.
std::vector<HarvestedParticleCall>& HarvestedParticleCalls();
