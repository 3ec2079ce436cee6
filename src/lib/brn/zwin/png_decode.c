/*
 * Decodes one PNG image, from an open file or from memory, into a single block of 4-byte pixels.
 * The entry point prepares the libpng structs and the byte source, then decode runs the reading
 * steps under one setjmp, where errors raised during them land through on_error. The source struct
 * serves as libpng's error pointer and as the memory reader's io pointer, so the status and the
 * message come back to the caller by the same route.
 */
#include "brn/zwin/png_decode.h"

#include <png.h>

#include <setjmp.h>
#include <stdlib.h>
#include <string.h>

struct source
{
	unsigned char const* data_ptr;
	unsigned long len;
	unsigned long pos;
	struct brn_zwin_png_out* out_ptr;
	int status;
};

static void on_error(png_structp png_ptr, png_const_charp msg)
{
	struct source* src_ptr = (struct source*) png_get_error_ptr(png_ptr);
	if (src_ptr->out_ptr->msg [0] == '\0')
	{
		strncpy(src_ptr->out_ptr->msg, msg, sizeof(src_ptr->out_ptr->msg) - 1);
	}
	/* libpng does not allow its error handler to return; the jump leads to the setjmp in decode. */
	png_longjmp(png_ptr, 1);
}

static void on_warning(png_structp png_ptr, png_const_charp msg)
{
	(void) png_ptr;
	(void) msg;
}

static void read_cb(png_structp png_ptr, png_bytep dst_ptr, size_t count)
{
	struct source* src_ptr = (struct source*) png_get_io_ptr(png_ptr);
	/* Since pos never passes len, the subtraction cannot wrap. With len 10 and pos 8, a request
	   for 4 bytes fails because only 2 are left. */
	if (src_ptr->len - src_ptr->pos < count)
	{
		png_error(png_ptr, "Read Error !");
	}
	memcpy(dst_ptr, src_ptr->data_ptr + src_ptr->pos, count);
	src_ptr->pos += count;
}

static void set_transforms(png_structp png_ptr, png_infop info_ptr)
{
	int const color_type = png_get_color_type(png_ptr, info_ptr);
	int const bit_depth = png_get_bit_depth(png_ptr, info_ptr);
	if (color_type == PNG_COLOR_TYPE_PALETTE
		|| (color_type == PNG_COLOR_TYPE_GRAY && bit_depth < 8)
		|| png_get_valid(png_ptr, info_ptr, PNG_INFO_tRNS))
	{
		png_set_expand(png_ptr);
	}
	if (bit_depth == 16)
	{
		png_set_strip_16(png_ptr);
	}
	if (color_type == PNG_COLOR_TYPE_GRAY || color_type == PNG_COLOR_TYPE_GRAY_ALPHA)
	{
		png_set_gray_to_rgb(png_ptr);
	}
	/* Images without alpha get a 255 byte in front of each pixel, so RGB 10, 20, 30 becomes 255,
	   10, 20, 30. The others already carry alpha behind the colour, and it is moved to the front. */
	if ((color_type & PNG_COLOR_MASK_ALPHA) == 0 && !png_get_valid(png_ptr, info_ptr, PNG_INFO_tRNS))
	{
		png_set_filler(png_ptr, 255, PNG_FILLER_BEFORE);
	}
	else
	{
		png_set_swap_alpha(png_ptr);
	}
	png_set_interlace_handling(png_ptr);
}

/* Every local that lives across setjmp and changes after it is volatile. */
static int decode(png_structp png_ptr, png_infop info_ptr, struct source* src_ptr,
	unsigned long max_side, unsigned long max_pixels)
{
	unsigned char* volatile pix_ptr = NULL;
	png_bytep* volatile rows_ptr = NULL;
	if (setjmp(png_jmpbuf(png_ptr)) != 0)
	{
		/* Both pointers stay null until they are allocated, so an error at any earlier step frees
		   nothing. */
		free(rows_ptr);
		free(pix_ptr);
		return (src_ptr->status != BRN_ZWIN_PNG_OK) ? src_ptr->status : BRN_ZWIN_PNG_DAMAGED;
	}
	png_set_user_limits(png_ptr, (png_uint_32) max_side, (png_uint_32) max_side);
	png_read_info(png_ptr, info_ptr);
	png_uint_32 const w = png_get_image_width(png_ptr, info_ptr);
	png_uint_32 const h = png_get_image_height(png_ptr, info_ptr);
	if ((unsigned long) w * h > max_pixels)
	{
		src_ptr->status = BRN_ZWIN_PNG_TOO_LARGE;
		png_error(png_ptr, "Image too large");
	}
	set_transforms(png_ptr, info_ptr);
	png_read_update_info(png_ptr, info_ptr);
	/* The block and its row pointers assume exactly four bytes per pixel; libpng would write past
	   a row if its own row were longer. */
	if (png_get_rowbytes(png_ptr, info_ptr) != (size_t) w * 4)
	{
		png_error(png_ptr, "Unexpected row layout");
	}
	pix_ptr = (unsigned char*) calloc((size_t) w * h, 4);
	/* malloc(0) may return null, which the check below would take for a lack of memory. */
	rows_ptr = (png_bytep*) malloc(sizeof(png_bytep) * (h ? h : 1));
	if (pix_ptr == NULL || rows_ptr == NULL)
	{
		src_ptr->status = BRN_ZWIN_PNG_NO_MEMORY;
		png_error(png_ptr, "Out of memory");
	}
	for (png_uint_32 r = 0; r < h; ++r)
	{
		rows_ptr [r] = pix_ptr + (size_t) r * w * 4;
	}
	png_read_image(png_ptr, rows_ptr);
	png_read_end(png_ptr, NULL);
	/* No libpng call follows, so no jump can reach the cleanup above and free the rows twice. */
	free(rows_ptr);
	src_ptr->out_ptr->width = w;
	src_ptr->out_ptr->height = h;
	src_ptr->out_ptr->pix_ptr = pix_ptr;
	return BRN_ZWIN_PNG_OK;
}

int brn_zwin_png_decode(FILE* file_ptr, unsigned char const* data_ptr, unsigned long len,
	unsigned long max_side, unsigned long max_pixels, struct brn_zwin_png_out* out_ptr)
{
	struct source src = { data_ptr, len, 0, out_ptr, BRN_ZWIN_PNG_OK };
	out_ptr->width = 0;
	out_ptr->height = 0;
	out_ptr->pix_ptr = NULL;
	out_ptr->msg [0] = '\0';
	png_structp png_ptr = png_create_read_struct(PNG_LIBPNG_VER_STRING, &src, on_error, on_warning);
	if (png_ptr == NULL)
	{
		return BRN_ZWIN_PNG_NO_MEMORY;
	}
	png_infop info_ptr = png_create_info_struct(png_ptr);
	if (info_ptr == NULL)
	{
		png_destroy_read_struct(&png_ptr, NULL, NULL);
		return BRN_ZWIN_PNG_NO_MEMORY;
	}
	if (file_ptr != NULL)
	{
		png_init_io(png_ptr, file_ptr);
		png_set_sig_bytes(png_ptr, 8);
	}
	else
	{
		png_set_read_fn(png_ptr, &src, read_cb);
	}
	int const ret = decode(png_ptr, info_ptr, &src, max_side, max_pixels);
	png_destroy_read_struct(&png_ptr, &info_ptr, NULL);
	return ret;
}
