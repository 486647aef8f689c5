// The generated data folder the content tests read.
#pragma once

#include <string>

namespace contenttest {

inline const std::string kData = BWD_DATA_DIR;

}  // namespace contenttest
