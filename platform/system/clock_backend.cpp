#include "platform/services.h"
#include "platform/system/clock.h"

#include <chrono>
#include <thread>

namespace plat {
namespace {
class SteadyClock final : public Clock {
public:
    int MilliSecs() override {
        using namespace std::chrono;
        return static_cast<int>(
            duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    void Delay(int ms) override {
        if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
};
}  // namespace

std::unique_ptr<Clock> CreateClock(Backend) { return std::make_unique<SteadyClock>(); }

}  // namespace plat
