<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>tarsel::CMyUDP</name>
    <message>
        <source>Cannot open the WiFi data connection: local UDP port %u (&quot;%s&quot;/&quot;%s&quot; in the settings file) cannot be used: %s.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarsel::ComPortOptions</name>
    <message>
        <source>Please choose a port or type its name.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarsel::CompassAlignment</name>
    <message>
        <source>Horizontal Alignment Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical Alignment Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compass alignment is not running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Alignment Successful</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 damaged reply ignored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%d damaged replies ignored</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarsel::CompassDialog</name>
    <message>
        <source>Horizontal Alignment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical Alignment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Save   Alignment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Magnetic Compass Alignment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The compass alignment is not saved. Close anyway?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarsel::DataConnection</name>
    <message>
        <source>Failed to Open COM Port</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarsel::DownlinkDispatcher</name>
    <message>
        <source>Steadicam Pitch captured successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Steadicam Roll captured successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>THR Hold Position captured successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Neutral Position captured successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GIMBALTilt Start captured successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GIMBALTilt End captured successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parachute close position captured successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parachute open  position captured successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GIMBALPAN Start Point captured successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GIMBALPAN End Point captured successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More Options captured successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AP parameter updateed successfully!!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameter is not saved: cannot write %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameter is successfuly Saved!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read 1 minutes data, OK!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarsel::IntegerField</name>
    <message>
        <source>Please enter an integer between %d and %d.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter an integer.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarsel::JoystickCorrectionWindow</name>
    <message>
        <source>Left-Right(X)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left-Right Reverse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Head-Back(Y)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Head-Back Reverse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical (Slider #1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical  Reverse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yaw(Z)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yaw Reverse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Joystick Correction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dead Zone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Joystick </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Steering </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max Value must be a whole number from 1 to 1000000.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dead Zone must be a whole number from 0 to the Max Value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The joystick settings could not be written.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarsel::LineSettingsDialog</name>
    <message>
        <source>%1 Properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Bits per second:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Data bits:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Parity:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Stop bits:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Flow control:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Restore Defaults</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarsel::LineSettingsForm</name>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Odd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Even</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%s (not available here)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter the baud rate as a positive integer.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarsel::LinkHealth</name>
    <message>
        <source>No data connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link lost: no data for %.0f s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link good: %.0f frames/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link slow: %.1f frames/s, last %.1f s ago</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarsel::MixingColumn</name>
    <message>
        <source>THR(%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COURSE(%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PITCH(%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ROLL(%)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarsel::MixingDialog</name>
    <message>
        <source>Extend Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading the mixing table from the AP...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing the mixing table and reading it back...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A damaged mixing reply was ignored.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No data connection is open: nothing was sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mixing table read from the AP.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get: no answer from the AP within 1 s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mixing table written and verified.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mixing table not confirmed: the AP holds other values: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mixing table written, not confirmed: no valid answer from the AP.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarsel::OptionsSheet</name>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM port Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>parameter settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WiFi Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A new port is used from the next opening of the COM data connection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WayPoint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default ALT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS ALT Deviation compensation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Bridge address (a.b.c.d:port)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Local port</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarsel::OptionsValues</name>
    <message>
        <source>The settings file could not be written; no setting was changed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarsel::ParameterDifference</name>
    <message>
        <source>value %d</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>reply byte %d</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%s (sent %s, AP holds %s)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarsel::ParameterField</name>
    <message>
        <source>Quad-Rotor Cross</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quad-Rotor X </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hex-Rotor Cross</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hex-Rotor X </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Octo-Rotor Cross</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Octo-Rotor X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hex-Rotor Y(reverse)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hex-Rotor Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quad-Rotor Octo motors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User define</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>user-defined</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Soft</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Common</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adaptive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NORMAL ESC(400HZ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Narrow Band ESC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IIC ESC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Roll Sensitivity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pitch Sensitivity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Magnetic Declin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PTZ Roll Sensitivity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PTZ Pitch Sensitivity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sway Compensation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Throttle Sensitivity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cell Num</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical Max Speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aircraft Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max Flight Speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acceleration Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote Controll Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volt Alert Threshold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Esc Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Steering gear Frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Roll I</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pitch I</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate P</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attitude Sensitivity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verticl stable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>THR I</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motor Arming</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarsel::ParameterRefusal</name>
    <message>
        <source>enter a whole number from %d to %d</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>enter a number from -29.9 to 26.9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>choose one of its entries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>choose one of its entries, or for user-defined enter a speed from 0.04 to 10.2 m/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%s: %s. Nothing was sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the form does not hold every field</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarsel::ParametersDialog</name>
    <message>
        <source>Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note: Enable settings,change below parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading the parameters from the AP...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Parameters?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restoring the AP&apos;s factory parameters...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No parameters have been read from the AP in this dialog. Send writes the starting values over the AP&apos;s hidden tuning. Send anyway?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing the parameters and reading them back...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A damaged parameter reply was ignored.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No data connection is open: nothing was sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The AP&apos;s factory parameters are shown.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameters read from the AP.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default: no answer from the AP within 1 s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get: no answer from the AP within 1 s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameters written and verified.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameters not confirmed: the AP holds other values: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameters written, not confirmed: no valid answer from the AP.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarsel::StationJoystick</name>
    <message>
        <source>No joystick found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Joystick lost: neutral sticks sent</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarsel::WifiOptions</name>
    <message>
        <source>Please enter the bridge&apos;s address as a.b.c.d:port.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A change takes effect the next time the station starts.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
