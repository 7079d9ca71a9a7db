#include "dashboard/presentation/blocs/zns_contact_rows_relay.h"

#include "moc_zns_contact_rows_relay.cpp"
