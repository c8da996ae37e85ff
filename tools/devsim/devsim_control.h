/* Control of the simulated USB interfaces, for tests and demos.
 *
 * The simulator library exports these functions beside the libusb ones. A test that
 * loaded it through the product's USB binding can reach them with dlsym on the
 * already-loaded library, or link the devsim target directly. Every function is safe to
 * call from any thread. Devices are numbered from 1 in plug order; a number is never
 * reused, and a device keeps its number across unplug, re-plug and DFU re-enumeration.
 * The configuration text format is described in tools/devsim/README.md. */
#ifndef DEVSIM_CONTROL_H
#define DEVSIM_CONTROL_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C"
{
#endif

    /* Connection. */
    int devsim_configure(
        const char* config); /* unplug everything, then plug the entries; count plugged, -1 on error */
    int devsim_plug(const char* entries); /* plug the entries; number of the first device, -1 on error */
    int devsim_unplug(int device);        /* 0, or -1 when unknown or not connected */
    int devsim_replug(int device);        /* plug an unplugged device again; 0 or -1 */
    int devsim_find(uint16_t product_id,
                    const char* serial); /* connected device number, or -1; serial NULL: any */
    int devsim_device_count(void);       /* connected devices */
    int devsim_partner(int device);      /* the rack's other device (same serial), or -1 */
    const char* devsim_last_error(void);
    /* Control socket: one text command per line (tools/devsim/README.md). The library opens one
     * by itself at DEVSIM_SOCKET when that variable is set. 0, or -1 (see devsim_last_error). */
    int devsim_listen(const char* path); /* message of the last failed configure or plug (thread-local) */

    /* Request log: every control transfer the host made, in order. */
    struct devsim_request
    {
        int device;
        uint8_t request_type;
        uint8_t request;
        uint16_t value;
        uint16_t index;
        uint16_t length;
        unsigned int timeout;
        int result;           /* bytes moved, or the libusb error code returned */
        int64_t time_us;      /* microseconds since the simulator started */
        uint16_t data_length; /* bytes kept in data: the first up-to-64 bytes of the data stage */
        uint8_t data[64];
    };
    size_t devsim_request_count(void);
    size_t devsim_read_requests(size_t first, struct devsim_request* out, size_t max);
    void devsim_clear_requests(void);

    /* Fault injection. A fault matches control transfers of one device (0: any device) with the
     * given bRequest (-1: any); count is how many transfers it affects (-1: until cleared). */
    enum devsim_fault_kind
    {
        DEVSIM_FAULT_STALL = 1,         /* the device stalls: LIBUSB_ERROR_PIPE */
        DEVSIM_FAULT_TIMEOUT = 2,       /* no answer: waits out the time-out, then LIBUSB_ERROR_TIMEOUT */
        DEVSIM_FAULT_SHORT_REPLY = 3,   /* an IN transfer returns at most `length` bytes */
        DEVSIM_FAULT_CORRUPT_REPLY = 4, /* the bytes of an IN reply are inverted */
        DEVSIM_FAULT_UNPLUG = 5,        /* the device leaves during the transfer: LIBUSB_ERROR_NO_DEVICE */
        DEVSIM_FAULT_DFU_STUCK_BUSY = 6 /* DFU status always reports dfuDNBUSY (request and count unused) */
    };
    struct devsim_fault
    {
        int kind;
        int request;
        int count;
        int length;
    };
    int devsim_inject_fault(int device, const struct devsim_fault* fault); /* 0 or -1 */
    void devsim_clear_faults(int device);                                  /* 0: every device */

    /* Front panel: changes the device makes by itself. State words and texts are queued for the
     * host's next GET_UPDATE like the host's own writes. All return 0, or -1 when refused. */
    int devsim_set_state_word(int device, int block, int index, int sub_index, uint16_t value);
    int devsim_get_state_word(int device, int block, int index, int sub_index, uint16_t* value);
    int devsim_set_state_text(int device, int block, int index, const char* text);
    int devsim_set_level(int device, int meter, uint16_t value);
    int devsim_set_sample_rate(int device, uint32_t rate);
    uint32_t devsim_get_sample_rate(int device);    /* 0 when the device has no clock */
    int devsim_select_clock(int device, int index); /* 0-based selector input */
    int devsim_get_selected_clock(int device);      /* 0-based, -1 without a clock selector */
    int devsim_set_clock_valid(int device, int index, int valid);
    /* State image of the entity-memory models (ra2, sl4, slex), by field and element as the
     * host's command requests address it; a bit field takes the bit number as element. */
    int devsim_set_parameter_word(int device, int field, int element, uint16_t value);
    int devsim_get_parameter_word(int device, int field, int element, uint16_t* value);
    int devsim_write_memory(int device, uint8_t request, uint8_t entity, uint16_t address,
                            const uint8_t* data, size_t length);
    int devsim_read_memory(int device, uint8_t request, uint8_t entity, uint16_t address, uint8_t* out,
                           size_t length);

    /* DFU. */
    int devsim_in_dfu_mode(int device); /* 1, 0, or -1 when unknown */
    size_t devsim_dfu_image(int device, uint8_t* out,
                            size_t max); /* size of the stored image; copies up to max */

#ifdef __cplusplus
}
#endif

#endif
