#pragma once

#include "brn/mem/SharedPtr.h"
#include "brn/sys/FileRef.h"

namespace brn::sys
{

// How file references are passed around; empty means no such object or failure.
typedef mem::SharedPtr<FileRef> FileRefSPtr;

}  // namespace brn::sys
