#pragma once

#include <algorithm>
#include <cstddef>

namespace basic
{

// Run-time sized array in one block, exactly as large as asked. resize() never
// keeps the old contents (every element comes back value-initialised: zero for
// numbers); resize_for_overwrite() leaves the elements of a trivial T unset, for
// storage its owner writes whole before anything reads it; resize_no_loss()
// keeps the common prefix. A size asked again keeps the block and its contents.
// Indexes are not checked.
template <class T>
class DynArray
{
public:
	DynArray() = default;
	~DynArray() { clear(); }

	DynArray(DynArray const&) = delete;
	DynArray& operator=(DynArray const&) = delete;

	void resize(size_t n);
	void resize_for_overwrite(size_t n);
	void resize_no_loss(size_t n);
	void clear();

	size_t size() const { return _size; }
	T& operator[](size_t pos) { return _elt_ptr[pos]; }
	T const& operator[](size_t pos) const { return _elt_ptr[pos]; }
	T* data() { return _elt_ptr; }
	T const* data() const { return _elt_ptr; }

private:
	T* _elt_ptr = nullptr;
	size_t _size = 0;
};

template <class T>
void DynArray<T>::resize(size_t n)
{
	if (n == _size)
	{
		return;
	}
	clear();
	if (n > 0)
	{
		_elt_ptr = new T[n]();
		_size = n;
	}
}

template <class T>
void DynArray<T>::resize_for_overwrite(size_t n)
{
	if (n == _size)
	{
		return;
	}
	clear();
	if (n > 0)
	{
		_elt_ptr = new T[n];
		_size = n;
	}
}

template <class T>
void DynArray<T>::resize_no_loss(size_t n)
{
	if (n == _size)
	{
		return;
	}
	if (n == 0)
	{
		clear();
		return;
	}
	// Built and filled before the old block goes, so a throwing copy loses nothing.
	T* new_ptr = new T[n]();
	try
	{
		std::copy(_elt_ptr, _elt_ptr + std::min(n, _size), new_ptr);
	}
	catch (...)
	{
		delete[] new_ptr;
		throw;
	}
	delete[] _elt_ptr;
	_elt_ptr = new_ptr;
	_size = n;
}

template <class T>
void DynArray<T>::clear()
{
	// The array form of delete destroys the elements last first.
	delete[] _elt_ptr;
	_elt_ptr = nullptr;
	_size = 0;
}

}  // namespace basic
