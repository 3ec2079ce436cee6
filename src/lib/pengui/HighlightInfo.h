#pragma once

#include <array>

namespace pengui
{

// The four on/off highlight levels of a control.
class HighlightInfo
{
public:
	static constexpr int NBR_LEVELS = 4;

	// Levels outside 0..3 are never on and cannot be set.
	bool is_on(int level) const { return is_level(level) && _level_arr[level]; }
	void set(int level, bool on)
	{
		if (is_level(level))
		{
			_level_arr[level] = on;
		}
	}
	static bool is_level(int level) { return level >= 0 && level < NBR_LEVELS; }

private:
	std::array<bool, NBR_LEVELS> _level_arr {};
};

}  // namespace pengui
