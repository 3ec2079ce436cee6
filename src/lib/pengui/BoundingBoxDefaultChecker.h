#pragma once

#include "pengui/Rect.h"

namespace pengui
{

class BoundingBoxCustomChecker;

// A hit box local to its owner, or a custom checker that replaces the
// rectangle test. The default box contains no point and meets no rectangle.
class BoundingBoxDefaultChecker
{
public:
	BoundingBoxDefaultChecker();
	explicit BoundingBoxDefaultChecker(Coord2D const& size);
	explicit BoundingBoxDefaultChecker(Rect const& box);
	BoundingBoxDefaultChecker(BoundingBoxDefaultChecker const&) = default;
	BoundingBoxDefaultChecker& operator=(BoundingBoxDefaultChecker const&) = default;
	virtual ~BoundingBoxDefaultChecker() = default;

	virtual bool check_point(Coord2D const& p) const;

	void set_box(Rect const& box) { _box = box; }
	Rect const& get_box() const { return _box; }

	// A null pointer detaches the current checker.
	void set_custom_checker(BoundingBoxCustomChecker* checker_ptr);
	BoundingBoxCustomChecker* get_custom_checker() const { return _custom_checker_ptr; }

private:
	Rect _box;
	BoundingBoxCustomChecker* _custom_checker_ptr = nullptr;
};

}  // namespace pengui
