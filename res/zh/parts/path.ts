<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>PathFile</name>
    <message>
        <source>line %zu, point %zu: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>more than %zu points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file ends after %zu of %zu values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%s: larger than %zu MiB, not a path file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%s %s is not a number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%s %s is outside %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%s %s is not a finite number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%s %s is not a whole number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>longitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>latitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>altitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>snapshot mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>speed code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>circle time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page tag</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Pattern</name>
    <message>
        <source>SPT1 cannot be at the position of LPT2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPT1 lies within 1 degree of the line through LPT1 and LPT2: the legs would cover nothing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User-define speed input error, range [0.04-10.2] m/s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pattern altitude input error, range [0-10000].</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The path will have %s points; the AP takes at most %zu.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The pattern stops before SPT1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate it?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Waypoint</name>
    <message>
        <source>No AP status yet: firmware %d or older assumed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AP version %d</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>user-define</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Longitude must be between -180 and 180.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latitude must be between -90 and 90.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altitude must be Default or a whole number from 0 to %d.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circle time must be a whole number from 0 to 65535.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed must be from %s to %s m/s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NO.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Longtitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lattitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altitude[m]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start to photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circle time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circle config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable Snapshot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Snapshot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interval Snapshot 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interval Snapshot 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take Snapshots / sec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keep previous state</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable Circle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Circle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable cycling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable cycling</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarsel::CurrentPath</name>
    <message>
        <source>Save Data Fault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path is not Saved,Quit?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hint</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarsel::EditWaypointDialog</name>
    <message>
        <source>Waypoint No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altitude </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snapshot Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cycling waypoint options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cycle Time(S)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Waypoint</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarsel::PathTransfer</name>
    <message>
        <source>Uploading path: %zu of %zu points confirmed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for the AP to take %zu points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path check: %zu of %zu points match the AP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%d resent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The path has no points to upload.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The path has %zu points, but the AP numbers points with one byte: at most %zu can be uploaded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Point %zu cannot be uploaded: the AP numbers points with one byte, up to %zu.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path uploaded: %zu points confirmed by the AP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>at point %zu of %zu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nothing has come from the AP for %d s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the point went out %d times without a matching echo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>with all %zu points confirmed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the AP did not take the count after %d tries (it reports %d points)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the data connection closed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the skyway point states were reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>with %zu points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the path no longer has 1 to %zu points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path upload stopped %s (%zu confirmed): %s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Point %zu came back different: %s: path %s, AP %s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>latitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>longitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>altitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>snapshot mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>speed code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>circle time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open a data connection to the AP first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The AP may now hold a mix of the new path and its earlier one: do not enable the skyway before a complete upload.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarsel::PatternDialog</name>
    <message>
        <source>Generate Flight pattern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pattern Delay(m)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patern Interval(m)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patern Speed(m)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pattern Altitude(m)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 points, %2 legs</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarsel::WaypointTableEditor</name>
    <message>
        <source>Longtitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altitude </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snapshot Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circle config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circle Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Input 0 Means No Limitation)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Same ALT to All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pattern Waypoints</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Add/edit Waypoints</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
