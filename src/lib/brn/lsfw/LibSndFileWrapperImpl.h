#pragma once

namespace brn::lsfw
{

// The library is linked with the program here, so the platform part has no work.
class LibSndFileWrapperImpl
{
public:
	virtual ~LibSndFileWrapperImpl() = default;
};

}  // namespace brn::lsfw
