/*
 * Turns three on/off parameters into the row routing of four bands. A changed parameter raises one
 * shared flag; the next update_params decodes all three into switches, and update_cnx copies the
 * matching line of the layout table into the array handed to readers. init must run first, because
 * it sets the parameter pointers that update_params and set_default_state dereference.
 */
#include "synth/effects/BandsPathStage.h"

#include "basic/SharedPtr.h"
#include "jx_lib/ParamSerialFlag12.h"
#include "jx_lib/ParamSerialFlag34.h"
#include "jx_lib/ParamSerialFlagGlobal.h"
#include "mppi/host/PluginInternal.h"

namespace
{
constexpr int N = BandsPathStage::NONE;
}

// A later band overwrites a work row only after every band reading it ran.
const BandsPathStage::Cnx BandsPathStage::_layout_arr[8][NBR_BANDS] =
{
	{ { 7, N, 11, N }, { 8, N, 11, N }, { 9, N, 11, N }, { 10, N, 11, N } },
	{ { 7, N, 11, N }, { 8, N, 11, N }, { 9, N, 11, N }, { 10, 11, 12, N } },
	{ { 7, N, 11, N }, { 8, 11, 12, N }, { 9, N, 11, N }, { 10, N, 11, N } },
	{ { 7, N, 11, N }, { 8, 11, 12, N }, { 9, N, 11, N }, { 10, 11, 12, N } },
	{ { 7, N, 11, N }, { 8, N, 12, 11 }, { 9, 11, 12, N }, { 10, 11, 12, N } },
	{ { 7, N, 11, N }, { 8, N, 12, 11 }, { 9, 11, 12, N }, { 10, 12, 11, N } },
	{ { 7, N, 11, N }, { 8, 11, 12, N }, { 9, 12, 11, N }, { 10, 12, 11, N } },
	{ { 7, N, 11, N }, { 8, 11, 12, N }, { 9, 12, 11, N }, { 10, 11, 12, N } },
};

BandsPathStage::BandsPathStage(mppi::PluginInternal& plugin)
:	_plugin(plugin)
{
}

int BandsPathStage::init()
{
	typedef basic::SharedPtr<mppi::NormalizedParamInterface> ParamSPtr;
	auto* g_ptr = new jx_lib::ParamSerialFlagGlobal;
	ParamSPtr g_sptr(g_ptr);
	auto* a_ptr = new jx_lib::ParamSerialFlag12;
	ParamSPtr a_sptr(a_ptr);
	auto* b_ptr = new jx_lib::ParamSerialFlag34;
	ParamSPtr b_sptr(b_ptr);
	for (auto* p : { &g_sptr, &a_sptr, &b_sptr })
	{
		(*p)->init(0.0, 0);
	}
	for (auto* p : { &g_sptr, &a_sptr, &b_sptr })
	{
		_plugin.register_param(*p);
		(*p)->set_observer(&_param_change_flag);
	}
	_serial_global_param = g_ptr;
	_serial_12_param = a_ptr;
	_serial_34_param = b_ptr;
	// The switches are still false on a first init, so this takes layout 0.
	update_cnx();
	return 0;
}

void BandsPathStage::update_params(bool force)
{
	// The flag is read before force is looked at, so a forced update consumes it too; the other
	// order would leave it raised and rebuild again at the next tick.
	if (! _param_change_flag.read_and_reset() && ! force)
	{
		return;
	}
	// Only exactly 1.0 counts as on.
	_serial_global_flag = (_serial_global_param->get_val() == 1.0);
	_serial_12_flag = (_serial_12_param->get_val() == 1.0);
	_serial_34_flag = (_serial_34_param->get_val() == 1.0);
	update_cnx();
}

void BandsPathStage::update_cnx()
{
	// Counts rebuilds, even one that lands on the same layout: Effect compares the count to tell
	// whether its zeroed rows are still those in use.
	++_cnx_cnt;
	// For example, global on, 1-2 off and 3-4 on give 4 + 0 + 1 = 5.
	const int idx = (_serial_global_flag ? 4 : 0) + (_serial_12_flag ? 2 : 0) + (_serial_34_flag ? 1 : 0);
	for (int b = 0; b < NBR_BANDS; ++b)
	{
		_cnx_arr[b] = _layout_arr[idx][b];
	}
}

void BandsPathStage::set_default_state()
{
	// Only the parameters change here; switches and rows keep their old state until update_params
	// decodes them.
	_serial_global_param->set_val(0.0);
	_serial_12_param->set_val(0.0);
	_serial_34_param->set_val(0.0);
}
