#pragma once

namespace mppi
{

// Transport information asked of the host. The caller raises the flags of
// what it wants; the host adapter fills the values and clears the flags of
// what it could not give.
class TimeInfo
{
public:
	TimeInfo() = default;
	TimeInfo(TimeInfo const& other) = default;
	TimeInfo& operator=(TimeInfo const& other) = default;
	virtual ~TimeInfo() = default;

	// Both flags false; the tempo is left as it is.
	void clear();

	double _tempo = 120.0;        // beats per minute, valid only when _tempo_flag is true after the call
	bool _unavailable_flag = false;  // the host gave no time information at all
	bool _tempo_flag = false;     // asked by the caller, kept by the adapter when valid
};

}  // namespace mppi
