/*
 * Creates each folder selector's implementation, bound to that selector for life.
 */
#include "sys/DirectorySelector.h"

namespace sys
{

DirectorySelector::DirectorySelector() : _impl_ptr(std::make_unique<DirectorySelectorImpl>(*this)) {}

DirectorySelector::~DirectorySelector() = default;

}  // namespace sys
