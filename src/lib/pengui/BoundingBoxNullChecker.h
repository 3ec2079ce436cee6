#pragma once

#include "pengui/BoundingBoxCustomChecker.h"

namespace pengui
{

// An area that is never hit.
class BoundingBoxNullChecker : public BoundingBoxCustomChecker
{
public:
	bool check_point(Coord2D const& /*p*/) const override { return false; }
};

}  // namespace pengui
