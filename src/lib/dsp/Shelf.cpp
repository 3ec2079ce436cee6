/*
 * Sets first-order s-domain coefficients, constant term first, then transforms them; a new gain
 * acts only at the next make call.
 */
#include "dsp/Shelf.h"

namespace dsp
{

Shelf::Shelf()
{
	const float b[2] = { 1, 0 };
	const float a[2] = { 1, 1 };
	set_s_eq(b, a);
	transform_s_to_z();
}

void Shelf::make_low_shelf()
{
	const float b[2] = { _gain, 1 };
	const float a[2] = { 1, 1 };
	set_s_eq(b, a);
	transform_s_to_z();
}

void Shelf::make_high_shelf()
{
	const float b[2] = { 1, _gain };
	const float a[2] = { 1, 1 };
	set_s_eq(b, a);
	transform_s_to_z();
}

}  // namespace dsp
