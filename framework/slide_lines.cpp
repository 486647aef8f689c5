/*
 * Draws lines of text that slide from point to point in timed phases. A line keeps a start and an
 * end point for each phase beside the timeline of its TAnimation base, while DX and DY hold the
 * span of the current phase. Manage moves the timeline on and refreshes that span, and Draw works
 * out the position from it. The list passes Start, Manage and Draw on to its lines in order.
 */
#include "framework/slide_lines.h"

#include "platform/graphics/graphics.h"

int TSlideLine::Manage() {
    // DX and DY are valid for one phase only, so they are worked out again when the base returns
    // 1.
    if (TAnimation::Manage() == 1) CalcDistance();
    return 0;
}

int TSlideLine::InitLine(const String& lineText, int startX, int startY, int endX, int endY,
                         int ms) {
    Init(ms, 0, 0, 0, 0);
    text = lineText;
    StartX[0] = static_cast<float>(startX);
    StartY[0] = static_cast<float>(startY);
    EndX[0] = static_cast<float>(endX);
    EndY[0] = static_cast<float>(endY);
    // Must follow the point assignments, which it reads to get the first span.
    return CalcDistance();
}

int TSlideLine::AddPhaseSpecial(int startX, int startY, int endX, int endY, int ms) {
    // The point tables hold as many phases as the timeline; a phase beyond them is not
    // added at all.
    if (TotalPhases < 0 || TotalPhases >= MAX_PHASES) return 0;
    // Taken before AddPhase, so that the points land in the slot of the phase being added.
    const auto i = static_cast<size_t>(TotalPhases);
    StartX[i] = static_cast<float>(startX);
    StartY[i] = static_cast<float>(startY);
    EndX[i] = static_cast<float>(endX);
    EndY[i] = static_cast<float>(endY);
    AddPhase(ms);
    return 0;
}

int TSlideLine::CalcDistance() {
    const auto i = static_cast<size_t>(CurrentPhase);
    // A negative phase turns into a huge size_t, so this one test covers both ends of the table.
    if (i >= StartX.size()) return 0;
    DX = EndX[i] - StartX[i];
    DY = EndY[i] - StartY[i];
    return 0;
}

namespace {

float Along(int active, int phase, int total,
            const std::array<float, TAnimation::MAX_PHASES>& start,
            const std::array<float, TAnimation::MAX_PHASES>& end, float distance, float ratio) {
    const int last = total - 1;
    // An inactive line stands at the end point of its last phase, or at 0 when it has no phases.
    if (!active) return last >= 0 && last < TAnimation::MAX_PHASES ? end[size_t(last)] : 0.0f;
    if (phase < 0 || phase >= TAnimation::MAX_PHASES) return 0.0f;
    // The ratio runs down from 1 at the start to 0 at the end: from 100 to 300 with ratio 0.25,
    // the position is 100 + 0.75 * 200 = 250.
    return start[size_t(phase)] + (1.0f - ratio) * distance;
}

}  // namespace

float TSlideLine::GetX() {
    return Along(Active, CurrentPhase, TotalPhases, StartX, EndX, DX, Active ? GetRatio() : 0);
}

float TSlideLine::GetY() {
    return Along(Active, CurrentPhase, TotalPhases, StartY, EndY, DY, Active ? GetRatio() : 0);
}

int TSlideLine::Draw() {
    if (Color) Color->Apply();
    plat::DrawText(text, GetX(), GetY());
    if (Color) Color->Restore();
    return 0;
}

int TSlideLine::AttachObject(const std::shared_ptr<void>& object) {
    AttachedObject = object;
    return 0;
}

TSlideLineRef TSlideLineList::Add(const String& text, int startX, int startY, int endX, int endY,
                                  int ms) {
    auto line = std::make_shared<TSlideLine>();
    line->InitLine(text, startX, startY, endX, endY, ms);
    // Taken at the moment of adding: giving the list another Color later does not reach lines
    // already in it.
    line->Color = Color;
    AddLast(line);
    return line;
}

int TSlideLineList::Start() {
    for (const auto& line : *this)
        if (line) line->Start();
    return 0;
}

int TSlideLineList::Manage() {
    for (const auto& line : *this)
        if (line) line->Manage();
    return 0;
}

int TSlideLineList::Draw() {
    for (const auto& line : *this)
        if (line) line->Draw();
    // Leaves white behind even when the list is empty or its lines have no Color; the alpha is not
    // touched here.
    plat::SetColor(255, 255, 255);
    return 0;
}
