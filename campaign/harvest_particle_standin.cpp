#include "campaign/harvest_particle_standin.h"

std::vector<HarvestedParticleCall>& HarvestedParticleCalls() {
    static std::vector<HarvestedParticleCall> calls;
    return calls;
}

int CreateHarvestedParticle(float x, float y, float lineX, float lineY, TCustomer& customer,
                            TCustomerProduct& line) {
    // Bounded so a long run never grows it without end.
    auto& calls = HarvestedParticleCalls();
    if (calls.size() < 4096) calls.push_back({x, y, lineX, lineY, &customer, &line});
    return 0;
}
