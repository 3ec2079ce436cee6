#pragma once

#include "pengui/MenuNodeInterface.h"

namespace pengui
{

// A separator line; with a label, a greyed title line.
class MenuDelimiter : public MenuNodeInterface
{
public:
	MenuDelimiter() = default;
	explicit MenuDelimiter(char const* label) : MenuNodeInterface(label) {}
};

}  // namespace pengui
