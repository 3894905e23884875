<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>tarsel::CMyUDP</name>
    <message>
        <source>Cannot open the WiFi data connection: local UDP port %u (&quot;%s&quot;/&quot;%s&quot; in the settings file) cannot be used: %s.</source>
        <translation>无法打开 WiFi 数据连接：本地 UDP 端口 %u（设置文件中的 &quot;%s&quot;/&quot;%s&quot;）无法使用：%s。</translation>
    </message>
</context>
<context>
    <name>tarsel::ComPortOptions</name>
    <message>
        <source>Please choose a port or type its name.</source>
        <translation>请选择一个端口，或输入端口名称。</translation>
    </message>
</context>
<context>
    <name>tarsel::CompassAlignment</name>
    <message>
        <source>Horizontal Alignment Mode</source>
        <translation>水平校准模式</translation>
    </message>
    <message>
        <source>Vertical Alignment Mode</source>
        <translation>垂直校准模式</translation>
    </message>
    <message>
        <source>Compass alignment is not running</source>
        <translation>罗盘校准未在运行</translation>
    </message>
    <message>
        <source>Save Alignment Successful</source>
        <translation>校准保存成功</translation>
    </message>
    <message>
        <source>1 damaged reply ignored</source>
        <translation>已忽略 1 个损坏的应答</translation>
    </message>
    <message>
        <source>%d damaged replies ignored</source>
        <translation>已忽略 %d 个损坏的应答</translation>
    </message>
</context>
<context>
    <name>tarsel::CompassDialog</name>
    <message>
        <source>Horizontal Alignment</source>
        <translation>水平校准</translation>
    </message>
    <message>
        <source>Vertical Alignment</source>
        <translation>垂直校准</translation>
    </message>
    <message>
        <source>  Save   Alignment</source>
        <translation>保存校准</translation>
    </message>
    <message>
        <source>Magnetic Compass Alignment</source>
        <translation>磁罗盘校准</translation>
    </message>
    <message>
        <source>The compass alignment is not saved. Close anyway?</source>
        <translation>罗盘校准尚未保存。仍要关闭吗？</translation>
    </message>
</context>
<context>
    <name>tarsel::DataConnection</name>
    <message>
        <source>Failed to Open COM Port</source>
        <translation>打开 COM 端口失败</translation>
    </message>
</context>
<context>
    <name>tarsel::DownlinkDispatcher</name>
    <message>
        <source>Steadicam Pitch captured successfully</source>
        <translation>增稳云台俯仰捕获成功</translation>
    </message>
    <message>
        <source>Steadicam Roll captured successfully</source>
        <translation>增稳云台横滚捕获成功</translation>
    </message>
    <message>
        <source>THR Hold Position captured successfully</source>
        <translation>油门保持位置捕获成功</translation>
    </message>
    <message>
        <source> Neutral Position captured successfully</source>
        <translation>中位捕获成功</translation>
    </message>
    <message>
        <source>GIMBALTilt Start captured successfully</source>
        <translation>云台俯仰起点捕获成功</translation>
    </message>
    <message>
        <source>GIMBALTilt End captured successfully</source>
        <translation>云台俯仰终点捕获成功</translation>
    </message>
    <message>
        <source>Parachute close position captured successfully</source>
        <translation>降落伞关闭位置捕获成功</translation>
    </message>
    <message>
        <source>Parachute open  position captured successfully</source>
        <translation>降落伞打开位置捕获成功</translation>
    </message>
    <message>
        <source>GIMBALPAN Start Point captured successfully</source>
        <translation>云台水平转动起点捕获成功</translation>
    </message>
    <message>
        <source>GIMBALPAN End Point captured successfully</source>
        <translation>云台水平转动终点捕获成功</translation>
    </message>
    <message>
        <source>More Options captured successfully</source>
        <translation>更多选项捕获成功</translation>
    </message>
    <message>
        <source>AP parameter updateed successfully!!!</source>
        <translation>飞控参数更新成功！！！</translation>
    </message>
    <message>
        <source>Parameter is not saved: cannot write %s</source>
        <translation>参数未保存：无法写入 %s</translation>
    </message>
    <message>
        <source>Parameter is successfuly Saved!</source>
        <translation>参数保存成功！</translation>
    </message>
    <message>
        <source>Read 1 minutes data, OK!</source>
        <translation>已读取 1 分钟数据，完成！</translation>
    </message>
</context>
<context>
    <name>tarsel::IntegerField</name>
    <message>
        <source>Please enter an integer between %d and %d.</source>
        <translation>请输入 %d 到 %d 之间的整数。</translation>
    </message>
    <message>
        <source>Please enter an integer.</source>
        <translation>请输入一个整数。</translation>
    </message>
</context>
<context>
    <name>tarsel::JoystickCorrectionWindow</name>
    <message>
        <source>Left-Right(X)</source>
        <translation>左右(X)</translation>
    </message>
    <message>
        <source>Left-Right Reverse</source>
        <translation>左右反向</translation>
    </message>
    <message>
        <source>Head-Back(Y)</source>
        <translation>前后(Y)</translation>
    </message>
    <message>
        <source>Head-Back Reverse</source>
        <translation>前后反向</translation>
    </message>
    <message>
        <source>Vertical (Slider #1)</source>
        <translation>升降(滑块 #1)</translation>
    </message>
    <message>
        <source>Vertical  Reverse</source>
        <translation>升降反向</translation>
    </message>
    <message>
        <source>Yaw(Z)</source>
        <translation>偏航(Z)</translation>
    </message>
    <message>
        <source>Yaw Reverse</source>
        <translation>偏航反向</translation>
    </message>
    <message>
        <source>Joystick Correction</source>
        <translation>摇杆校正</translation>
    </message>
    <message>
        <source>Max Value</source>
        <translation>最大值</translation>
    </message>
    <message>
        <source>Dead Zone</source>
        <translation>死区</translation>
    </message>
    <message>
        <source>Joystick </source>
        <translation>摇杆</translation>
    </message>
    <message>
        <source>Steering </source>
        <translation>舵机输出</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Max Value must be a whole number from 1 to 1000000.</source>
        <translation>最大值必须是 1 到 1000000 之间的整数。</translation>
    </message>
    <message>
        <source>Dead Zone must be a whole number from 0 to the Max Value.</source>
        <translation>死区必须是 0 到最大值之间的整数。</translation>
    </message>
    <message>
        <source>The joystick settings could not be written.</source>
        <translation>无法写入摇杆设置。</translation>
    </message>
</context>
<context>
    <name>tarsel::LineSettingsDialog</name>
    <message>
        <source>%1 Properties</source>
        <translation>%1 属性</translation>
    </message>
    <message>
        <source>&amp;Bits per second:</source>
        <translation>每秒位数(&amp;B)：</translation>
    </message>
    <message>
        <source>&amp;Data bits:</source>
        <translation>数据位(&amp;D)：</translation>
    </message>
    <message>
        <source>&amp;Parity:</source>
        <translation>奇偶校验(&amp;P)：</translation>
    </message>
    <message>
        <source>&amp;Stop bits:</source>
        <translation>停止位(&amp;S)：</translation>
    </message>
    <message>
        <source>&amp;Flow control:</source>
        <translation>流控制(&amp;F)：</translation>
    </message>
    <message>
        <source>&amp;Restore Defaults</source>
        <translation>还原默认值(&amp;R)</translation>
    </message>
</context>
<context>
    <name>tarsel::LineSettingsForm</name>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>奇</translation>
    </message>
    <message>
        <source>Even</source>
        <translation>偶</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>标记</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>空格</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>硬件</translation>
    </message>
    <message>
        <source>%s (not available here)</source>
        <translation>%s（此处不可用）</translation>
    </message>
    <message>
        <source>Please enter the baud rate as a positive integer.</source>
        <translation>请输入正整数作为波特率。</translation>
    </message>
</context>
<context>
    <name>tarsel::LinkHealth</name>
    <message>
        <source>No data connection</source>
        <translation>无数据连接</translation>
    </message>
    <message>
        <source>Waiting for data</source>
        <translation>等待数据</translation>
    </message>
    <message>
        <source>Link lost: no data for %.0f s</source>
        <translation>链路中断：已 %.0f 秒无数据</translation>
    </message>
    <message>
        <source>Link good: %.0f frames/s</source>
        <translation>链路良好：%.0f 帧/秒</translation>
    </message>
    <message>
        <source>Link slow: %.1f frames/s, last %.1f s ago</source>
        <translation>链路缓慢：%.1f 帧/秒，上一帧在 %.1f 秒前</translation>
    </message>
</context>
<context>
    <name>tarsel::MixingColumn</name>
    <message>
        <source>THR(%)</source>
        <translation>油门(%)</translation>
    </message>
    <message>
        <source>COURSE(%)</source>
        <translation>航向(%)</translation>
    </message>
    <message>
        <source>PITCH(%)</source>
        <translation>俯仰(%)</translation>
    </message>
    <message>
        <source>ROLL(%)</source>
        <translation>横滚(%)</translation>
    </message>
</context>
<context>
    <name>tarsel::MixingDialog</name>
    <message>
        <source>Extend Parameters</source>
        <translation>扩展参数</translation>
    </message>
    <message>
        <source>Get</source>
        <translation>读取</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>发送</translation>
    </message>
    <message>
        <source>Reading the mixing table from the AP...</source>
        <translation>正在从飞控读取混控表...</translation>
    </message>
    <message>
        <source>Writing the mixing table and reading it back...</source>
        <translation>正在写入混控表并回读...</translation>
    </message>
    <message>
        <source>A damaged mixing reply was ignored.</source>
        <translation>已忽略一个损坏的混控应答。</translation>
    </message>
    <message>
        <source>No data connection is open: nothing was sent.</source>
        <translation>未打开数据连接：未发送任何内容。</translation>
    </message>
    <message>
        <source>Mixing table read from the AP.</source>
        <translation>已从飞控读取混控表。</translation>
    </message>
    <message>
        <source>Get: no answer from the AP within 1 s.</source>
        <translation>读取：飞控 1 秒内无应答。</translation>
    </message>
    <message>
        <source>Mixing table written and verified.</source>
        <translation>混控表已写入并校验通过。</translation>
    </message>
    <message>
        <source>Mixing table not confirmed: the AP holds other values: %1</source>
        <translation>混控表未确认：飞控中的值不同：%1</translation>
    </message>
    <message>
        <source>Mixing table written, not confirmed: no valid answer from the AP.</source>
        <translation>混控表已写入，但未确认：飞控无有效应答。</translation>
    </message>
</context>
<context>
    <name>tarsel::OptionsSheet</name>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>COM port Settings</source>
        <translation>COM 端口设置</translation>
    </message>
    <message>
        <source>parameter settings</source>
        <translation>参数设置</translation>
    </message>
    <message>
        <source>WiFi Settings</source>
        <translation>WiFi 设置</translation>
    </message>
    <message>
        <source>Config</source>
        <translation>配置</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>端口(&amp;P)：</translation>
    </message>
    <message>
        <source>A new port is used from the next opening of the COM data connection.</source>
        <translation>新端口在下次打开 COM 数据连接时启用。</translation>
    </message>
    <message>
        <source>WayPoint</source>
        <translation>航点</translation>
    </message>
    <message>
        <source>m</source>
        <translation>米</translation>
    </message>
    <message>
        <source>Default ALT</source>
        <translation>默认高度</translation>
    </message>
    <message>
        <source>GPS ALT Deviation compensation</source>
        <translation>GPS 高度偏差补偿</translation>
    </message>
    <message>
        <source>&amp;Bridge address (a.b.c.d:port)</source>
        <translation>网桥地址 (a.b.c.d:端口)(&amp;B)</translation>
    </message>
    <message>
        <source>&amp;Local port</source>
        <translation>本地端口(&amp;L)</translation>
    </message>
</context>
<context>
    <name>tarsel::OptionsValues</name>
    <message>
        <source>The settings file could not be written; no setting was changed.</source>
        <translation>无法写入设置文件；所有设置均未更改。</translation>
    </message>
</context>
<context>
    <name>tarsel::ParameterDifference</name>
    <message>
        <source>value %d</source>
        <translation>值 %d</translation>
    </message>
    <message>
        <source>reply byte %d</source>
        <translation>应答字节 %d</translation>
    </message>
    <message>
        <source>%s (sent %s, AP holds %s)</source>
        <translation>%s（发送 %s，飞控为 %s）</translation>
    </message>
</context>
<context>
    <name>tarsel::ParameterField</name>
    <message>
        <source>Quad-Rotor Cross</source>
        <translation>四旋翼十字型</translation>
    </message>
    <message>
        <source>Quad-Rotor X </source>
        <translation>四旋翼X型</translation>
    </message>
    <message>
        <source>Hex-Rotor Cross</source>
        <translation>六旋翼十字型</translation>
    </message>
    <message>
        <source>Hex-Rotor X </source>
        <translation>六旋翼X型</translation>
    </message>
    <message>
        <source>Octo-Rotor Cross</source>
        <translation>八旋翼十字型</translation>
    </message>
    <message>
        <source>Octo-Rotor X</source>
        <translation>八旋翼X型</translation>
    </message>
    <message>
        <source>Hex-Rotor Y(reverse)</source>
        <translation>六旋翼Y型(反向)</translation>
    </message>
    <message>
        <source>Hex-Rotor Y</source>
        <translation>六旋翼Y型</translation>
    </message>
    <message>
        <source>Quad-Rotor Octo motors</source>
        <translation>四轴八电机</translation>
    </message>
    <message>
        <source>User define</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>user-defined</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Soft</source>
        <translation>柔和</translation>
    </message>
    <message>
        <source>Common</source>
        <translation>普通</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>强劲</translation>
    </message>
    <message>
        <source>Adaptive</source>
        <translation>自适应</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>普通</translation>
    </message>
    <message>
        <source>NORMAL ESC(400HZ)</source>
        <translation>普通电调(400HZ)</translation>
    </message>
    <message>
        <source>Narrow Band ESC</source>
        <translation>窄带电调</translation>
    </message>
    <message>
        <source>IIC ESC</source>
        <translation>IIC电调</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>禁用</translation>
    </message>
    <message>
        <source>Roll Sensitivity</source>
        <translation>横滚感度</translation>
    </message>
    <message>
        <source>Pitch Sensitivity</source>
        <translation>俯仰感度</translation>
    </message>
    <message>
        <source>Magnetic Declin</source>
        <translation>磁偏角</translation>
    </message>
    <message>
        <source>PTZ Roll Sensitivity</source>
        <translation>云台横滚感度</translation>
    </message>
    <message>
        <source>PTZ Pitch Sensitivity</source>
        <translation>云台俯仰感度</translation>
    </message>
    <message>
        <source>Sway Compensation</source>
        <translation>摆动补偿</translation>
    </message>
    <message>
        <source>Throttle Sensitivity</source>
        <translation>油门感度</translation>
    </message>
    <message>
        <source>Cell Num</source>
        <translation>电池节数</translation>
    </message>
    <message>
        <source>Vertical Max Speed</source>
        <translation>最大垂直速度</translation>
    </message>
    <message>
        <source>Ctrl Type</source>
        <translation>控制类型</translation>
    </message>
    <message>
        <source>Aircraft Type</source>
        <translation>机型</translation>
    </message>
    <message>
        <source>Max Flight Speed</source>
        <translation>最大飞行速度</translation>
    </message>
    <message>
        <source>Acceleration Control</source>
        <translation>加速度控制</translation>
    </message>
    <message>
        <source>Remote Controll Mode</source>
        <translation>遥控器模式</translation>
    </message>
    <message>
        <source>Volt Alert Threshold</source>
        <translation>电压报警阈值</translation>
    </message>
    <message>
        <source>Esc Type</source>
        <translation>电调类型</translation>
    </message>
    <message>
        <source>Steering gear Frequency</source>
        <translation>舵机频率</translation>
    </message>
    <message>
        <source>Roll I</source>
        <translation>横滚积分</translation>
    </message>
    <message>
        <source>Pitch I</source>
        <translation>俯仰积分</translation>
    </message>
    <message>
        <source>Rotate P</source>
        <translation>旋转比例</translation>
    </message>
    <message>
        <source>Rotate D</source>
        <translation>旋转微分</translation>
    </message>
    <message>
        <source>Attitude Sensitivity</source>
        <translation>姿态感度</translation>
    </message>
    <message>
        <source>Verticl stable</source>
        <translation>垂直稳定</translation>
    </message>
    <message>
        <source>THR I</source>
        <translation>油门积分</translation>
    </message>
    <message>
        <source>Motor Arming</source>
        <translation>电机解锁</translation>
    </message>
    <message>
        <source>Protection</source>
        <translation>保护</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>参数</translation>
    </message>
</context>
<context>
    <name>tarsel::ParameterRefusal</name>
    <message>
        <source>enter a whole number from %d to %d</source>
        <translation>请输入 %d 到 %d 之间的整数</translation>
    </message>
    <message>
        <source>enter a number from -29.9 to 26.9</source>
        <translation>请输入 -29.9 到 26.9 之间的数值</translation>
    </message>
    <message>
        <source>choose one of its entries</source>
        <translation>请从列表中选择一项</translation>
    </message>
    <message>
        <source>choose one of its entries, or for user-defined enter a speed from 0.04 to 10.2 m/s</source>
        <translation>请从列表中选择一项，或选择自定义并输入 0.04 到 10.2 m/s 之间的速度</translation>
    </message>
    <message>
        <source>%s: %s. Nothing was sent.</source>
        <translation>%s：%s。未发送任何内容。</translation>
    </message>
    <message>
        <source>the form does not hold every field</source>
        <translation>表单缺少字段</translation>
    </message>
</context>
<context>
    <name>tarsel::ParametersDialog</name>
    <message>
        <source>Parameters</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>Note: Enable settings,change below parameters</source>
        <translation>注意：启用设置后可修改以下参数</translation>
    </message>
    <message>
        <source>Get</source>
        <translation>读取</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>发送</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>Reading the parameters from the AP...</source>
        <translation>正在从飞控读取参数...</translation>
    </message>
    <message>
        <source>Default Parameters?</source>
        <translation>恢复默认参数？</translation>
    </message>
    <message>
        <source>Restoring the AP&apos;s factory parameters...</source>
        <translation>正在恢复飞控出厂参数...</translation>
    </message>
    <message>
        <source>No parameters have been read from the AP in this dialog. Send writes the starting values over the AP&apos;s hidden tuning. Send anyway?</source>
        <translation>本对话框尚未从飞控读取参数。发送将以初始值覆盖飞控的隐藏调参。仍要发送吗？</translation>
    </message>
    <message>
        <source>Nothing was sent.</source>
        <translation>未发送任何内容。</translation>
    </message>
    <message>
        <source>Writing the parameters and reading them back...</source>
        <translation>正在写入参数并回读...</translation>
    </message>
    <message>
        <source>A damaged parameter reply was ignored.</source>
        <translation>已忽略一个损坏的参数应答。</translation>
    </message>
    <message>
        <source>No data connection is open: nothing was sent.</source>
        <translation>未打开数据连接：未发送任何内容。</translation>
    </message>
    <message>
        <source>The AP&apos;s factory parameters are shown.</source>
        <translation>已显示飞控出厂参数。</translation>
    </message>
    <message>
        <source>Parameters read from the AP.</source>
        <translation>已从飞控读取参数。</translation>
    </message>
    <message>
        <source>Default: no answer from the AP within 1 s.</source>
        <translation>默认：飞控 1 秒内无应答。</translation>
    </message>
    <message>
        <source>Get: no answer from the AP within 1 s.</source>
        <translation>读取：飞控 1 秒内无应答。</translation>
    </message>
    <message>
        <source>Parameters written and verified.</source>
        <translation>参数已写入并校验通过。</translation>
    </message>
    <message>
        <source>Parameters not confirmed: the AP holds other values: %1</source>
        <translation>参数未确认：飞控中的值不同：%1</translation>
    </message>
    <message>
        <source>Parameters written, not confirmed: no valid answer from the AP.</source>
        <translation>参数已写入，但未确认：飞控无有效应答。</translation>
    </message>
</context>
<context>
    <name>tarsel::StationJoystick</name>
    <message>
        <source>No joystick found</source>
        <translation>未找到摇杆</translation>
    </message>
    <message>
        <source>Joystick lost: neutral sticks sent</source>
        <translation>摇杆丢失：已发送中位杆量</translation>
    </message>
</context>
<context>
    <name>tarsel::WifiOptions</name>
    <message>
        <source>Please enter the bridge&apos;s address as a.b.c.d:port.</source>
        <translation>请按 a.b.c.d:端口 的格式输入网桥地址。</translation>
    </message>
    <message>
        <source>A change takes effect the next time the station starts.</source>
        <translation>更改在地面站下次启动时生效。</translation>
    </message>
</context>
</TS>
