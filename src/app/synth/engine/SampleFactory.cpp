/*
 * Makes a load object from a sample request and gives it the shipped levels' folder before
 * returning it, answering null instead of throwing.
 */
#include "synth/engine/SampleFactory.h"

#include "synth/engine/SampleLoadObj.h"

#include "dsp/SplLoadObjInfo.h"

basic::BkgLoadObjInterface* SampleFactory::do_create(basic::BkgLoadObjInfoInterface& info)
{
	auto const* spl_info_ptr = dynamic_cast<dsp::SplLoadObjInfo const*>(&info);
	if (spl_info_ptr == nullptr)
	{
		return nullptr;
	}
	try
	{
		auto* const obj_ptr = new SampleLoadObj(*spl_info_ptr, _tweaker);
		obj_ptr->set_mip_dir(_mip_dir);
		return obj_ptr;
	}
	catch (...)
	{
		return nullptr;
	}
}
