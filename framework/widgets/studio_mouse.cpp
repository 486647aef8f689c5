#include "framework/widgets/studio_mouse.h"

std::shared_ptr<QMMouse> kmouse = std::make_shared<QMMouse>();
