#pragma once

namespace brn::sys
{

// Zone of calendar conversions: 0 is the system's local zone, anything else UTC.
enum TimeZoneType
{
	TimeZoneType_LOCAL = 0,
	TimeZoneType_UTC = 1
};

}  // namespace brn::sys
