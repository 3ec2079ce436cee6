/*
 * Links the sensitivity menu and the hidden parameter in both directions. A chosen item is sent as
 * a user change, and a value from the parameter checks the nearest item.
 */
#include "mppi/varnix/VarnixListenerSens.h"

#include "mppi/params/NormalizedParamInterface.h"

namespace mppi
{

namespace
{

char const* const SENS_LABEL_ARR [VarnixListenerSens::NBR_ITEMS] = { "None", "Low", "Medium", "Hi", "Full" };
double const VAL_ARR [VarnixListenerSens::NBR_ITEMS] = { 0, 0.25, 0.5, 0.75, 1 };

}  // namespace

VarnixListenerSens::VarnixListenerSens()
:	_menu("Varnix Sensitivity")
{
}

void VarnixListenerSens::init()
{
	_menu.build(*this, SENS_LABEL_ARR, VAL_ARR);
}

// Plain and normalized sensitivities are the same number.
void VarnixListenerSens::menu_set_val(double val)
{
	change_num_val_user(val, 0);
}

double VarnixListenerSens::change_num_val(double norm, int /*priority*/)
{
	refresh_menu(norm);
	return norm;
}

void VarnixListenerSens::update_display()
{
	if (get_param_index() >= 0)
	{
		refresh_menu(use_param().get_val());
	}
}

void VarnixListenerSens::refresh_menu(double val)
{
	// Items are a quarter apart: 0.6 gives 2.4 and checks item 2, while 1.2 gives 4.8, rounds to 5
	// and checks none.
	_menu.check_only(_menu.round_index(4 * val));
}

}  // namespace mppi
