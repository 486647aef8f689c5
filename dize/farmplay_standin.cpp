// Stand-ins for the play controller's operations whose behaviour comes with later parts
// of the farm (the level clock, the records, the rodents, the
// cheats and the spell refill). Each does nothing and answers 0, except where the
// controller's own tick relies on more (noted at the operation). Each goes when its
// part lands.
#include "dize/farmplay.h"

int TFarmplay::Save(const plat::Ref<plat::Stream>&) {
    return 0;
}
int TFarmplay::Load(const plat::Ref<plat::Stream>&) {
    return 0;
}
int TFarmplay::ShownRoundStart() {
    return 0;
}
int TFarmplay::StartClockTimer(int) {
    return 0;
}
int TFarmplay::LogicCheats() {
    return 0;
}
int TFarmplay::ProcessSpellPoints() {
    return 0;
}
int TFarmplay::ProgressYear() {
    return 0;
}
int TFarmplay::CalculateTimeBonus() {
    return 0;
}
int TFarmplay::CalculateTotalPayment() {
    return 0;
}
int TFarmplay::IsOrderCompleted() {
    return 0;
}
int TFarmplay::LogicFreeModeTime() {
    return 0;
}
int TFarmplay::IsRoundFinished() {
    return 0;
}
int TFarmplay::LogicRodents() {
    return 0;
}
int TFarmplay::ProcessFreeModeRodents() {
    return 0;
}
int TFarmplay::HasAnyRodentsTargetedSoil(const std::shared_ptr<TSoil>&) {
    return 0;
}
int TFarmplay::DrawRodents() {
    return 0;
}
int TFarmplay::RodentMapPositionsUpdated() {
    return 0;
}
int TFarmplay::CheckRodentsCrashWithObject(float, float) {
    return 0;
}
