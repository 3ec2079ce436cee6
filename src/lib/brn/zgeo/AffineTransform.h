#pragma once

namespace brn::zgeo
{

class Point;
class Rect;
class Size;

// Maps x' = xx x + xy y + tx, y' = yx x + yy y + ty. Input events keep backward
// transforms (apply_inverse gives a position in the current frame), graphic
// states forward ones. The hints only pick a cheaper formula with the same
// result; nothing here changes the matrix, so they never need recomputing.
class AffineTransform
{
public:
	explicit AffineTransform(bool backward_flag = false);
	virtual ~AffineTransform() = default;

	AffineTransform(AffineTransform const&) = default;
	AffineTransform& operator=(AffineTransform const&) = default;

	void translate(float dx, float dy);
	// Gives the translation before the move, for override_translate to restore.
	void translate(float& old_tx, float& old_ty, float dx, float dy);
	void override_translate(float tx, float ty);
	bool is_translation_hint() const { return _translation_hint; }
	bool is_backward() const { return _backward_flag; }
	float get_tx() const { return _tx; }
	float get_ty() const { return _ty; }

	// round_flag asks for Point::nearest_integral of the result.
	void apply(Point& p, bool round_flag) const;
	void apply_inverse(Point& p, bool round_flag) const;
	void apply_backward(Point& p, bool round_flag) const;
	void apply(Size& s, bool round_flag) const;
	void apply_inverse(Size& s, bool round_flag) const;
	// Never rounds; gives the standardised bounds of the mapped corners.
	void apply(Rect& r, bool round_flag) const;

private:
	// backward_flag: through apply_backward, else the forward formula.
	void map_point(Point& p, bool round_flag, bool backward_flag) const;
	// inverse_flag: through the inverse matrix.
	void map_size(Size& s, bool round_flag, bool inverse_flag) const;
	void forward(Point& p) const;
	void linear(Size& s) const;
	void linear_inverse(Size& s) const;

	bool _backward_flag;
	bool _identity_hint = true;
	bool _translation_hint = true;
	bool _diagonal_hint = true;
	bool _axis_swap_hint = false;
	float _xx = 1;
	float _xy = 0;
	float _yx = 0;
	float _yy = 1;
	float _tx = 0;
	float _ty = 0;
};

}  // namespace brn::zgeo
