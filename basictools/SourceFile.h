#pragma once

// The location that exception texts and log lines name: the source file's own name, without the
// folders of the build that compiled it ("ConstantExpansion.cpp", never "../../basictools/...").
//
//     throw CException("Brackets mismatch", SL_SOURCE_FILE, __LINE__);

#include "basictools/stlutils/StringUtils.h"

#define SL_SOURCE_FILE (::Corvane::stlutils::after_last_of(__FILE__, "/"))
