// Resource ids of the location kinds' pictures (the icons go by name).
#pragma once

#define IDB_LOCATION_FOLDER 679
#define IDB_LOCATION_ARCHIVE 680
