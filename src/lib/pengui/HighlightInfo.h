#pragma once

#include <array>

namespace pengui
{

// The four on/off highlight levels of a control.
class HighlightInfo
{
public:
	static constexpr int NBR_LEVELS = 4;

	bool is_on(int level) const { return _level_arr[level]; }
	void set(int level, bool on) { _level_arr[level] = on; }

private:
	std::array<bool, NBR_LEVELS> _level_arr {};
};

}  // namespace pengui
