/* Part of libusb's entry points, answering fixed values: lets the binding's tests load a real
   library file without hardware. libusb_init_context and parse_configuration are left out. */
#include <stdint.h>
#include <string.h>

int libusb_init(void** ctx)
{
    if (ctx)
        *ctx = 0;
    return 0;
}

void libusb_exit(void* ctx)
{
    (void)ctx;
}

uint8_t libusb_get_bus_number(void* dev)
{
    (void)dev;
    return 20;
}

int libusb_get_port_numbers(void* dev, uint8_t* ports, int length)
{
    (void)dev;
    if (length < 2)
        return -8;
    ports[0] = 1;
    ports[1] = 2;
    return 2;
}

/* Echoes the setup fields into the data: type, request, value, index, length, time-out. */
int libusb_control_transfer(void* handle, uint8_t type, uint8_t request, uint16_t value, uint16_t index,
                            unsigned char* data, uint16_t length, unsigned int timeout)
{
    (void)handle;
    if (length < 12)
        return -2;
    data[0] = type;
    data[1] = request;
    memcpy(data + 2, &value, 2);
    memcpy(data + 4, &index, 2);
    memcpy(data + 6, &length, 2);
    memcpy(data + 8, &timeout, 4);
    return 12;
}
