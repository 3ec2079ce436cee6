#pragma once

namespace sys
{

// Scope of a pool of objects released together at its end. This system's
// toolkit layer releases its objects itself, so the scope holds nothing;
// it stays so that code written around it reads the same everywhere.
class LocalAutoreleasePool
{
public:
	LocalAutoreleasePool() = default;
	virtual ~LocalAutoreleasePool() = default;

	LocalAutoreleasePool(LocalAutoreleasePool const&) = delete;
	LocalAutoreleasePool& operator=(LocalAutoreleasePool const&) = delete;
};

}  // namespace sys
