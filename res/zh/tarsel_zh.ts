<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CPageWizardCom</name>
    <message>
        <source>   Check whether the data has been connected.</source>
        <translation>   请检查数据是否已连接。</translation>
    </message>
    <message>
        <source>  The data has been connected,please click Next.</source>
        <translation>  数据已连接，请点击“下一步”。</translation>
    </message>
</context>
<context>
    <name>CPageWizardSan</name>
    <message>
        <source>Quit Init Setup</source>
        <translation>退出初始设置</translation>
    </message>
    <message>
        <source>Init Setup</source>
        <translation>初始设置</translation>
    </message>
</context>
<context>
    <name>CPageWizardYouMen</name>
    <message>
        <source>Parameters</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>read them from the AP first</source>
        <translation>请先从 飞控读取参数</translation>
    </message>
</context>
<context>
    <name>CSheetWizard</name>
    <message>
        <source>Start installation</source>
        <translation>开始安装</translation>
    </message>
    <message>
        <source>Step1: Adjust Transmitter </source>
        <translation>第一步：校准遥控器 </translation>
    </message>
    <message>
        <source>Step2:Check CH5/CH6 channel, set F/S</source>
        <translation>第二步：检查 5/6 通道，设置失控保护</translation>
    </message>
    <message>
        <source>Step3:ESC stroke calibration</source>
        <translation>第三步：电调行程校准</translation>
    </message>
    <message>
        <source>Step4:Set craft styles and parameters</source>
        <translation>第四步：设置机型和参数</translation>
    </message>
    <message>
        <source>Step5:Check the installing directions of IMU/GPS</source>
        <translation>第五步：检查 惯导/GPS 安装方向</translation>
    </message>
    <message>
        <source>Installation Finished</source>
        <translation>安装完成</translation>
    </message>
</context>
<context>
    <name>FlightMode</name>
    <message>
        <source>Manual</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>Auto Hovering</source>
        <translation>自动悬停</translation>
    </message>
    <message>
        <source>Auto Navigation</source>
        <translation>自动导航</translation>
    </message>
    <message>
        <source>Circle position</source>
        <translation>定点绕圈</translation>
    </message>
    <message>
        <source>Realtime waypoint</source>
        <translation>实时航点</translation>
    </message>
    <message>
        <source>Auto waypoint circling</source>
        <translation>自动航点绕圈</translation>
    </message>
    <message>
        <source>Semi-automatic</source>
        <translation>半自动</translation>
    </message>
    <message>
        <source>Settings State</source>
        <translation>设置状态</translation>
    </message>
    <message>
        <source>Zero Gyro</source>
        <translation>陀螺仪归零</translation>
    </message>
    <message>
        <source>ALT Error</source>
        <translation>高度错误</translation>
    </message>
    <message>
        <source>Airspeed Error</source>
        <translation>空速错误</translation>
    </message>
    <message>
        <source>Back Landing</source>
        <translation>返航降落</translation>
    </message>
    <message>
        <source>Manual Set Altitude</source>
        <translation>手动定高</translation>
    </message>
</context>
<context>
    <name>PathFile</name>
    <message>
        <source>line %zu, point %zu: </source>
        <translation>第 %zu 行，第 %zu 个航点：</translation>
    </message>
    <message>
        <source>more than %zu points</source>
        <translation>超过 %zu 个航点</translation>
    </message>
    <message>
        <source>the file ends after %zu of %zu values</source>
        <translation>文件在第 %zu 个值后结束（每个航点需 %zu 个值）</translation>
    </message>
    <message>
        <source>%s: larger than %zu MiB, not a path file</source>
        <translation>%s：大于 %zu 兆字节，不是航线文件</translation>
    </message>
    <message>
        <source>%s %s is not a number</source>
        <translation>%s %s 不是数字</translation>
    </message>
    <message>
        <source>%s %s is outside %s</source>
        <translation>%s %s 超出范围 %s</translation>
    </message>
    <message>
        <source>%s %s is not a finite number</source>
        <translation>%s %s 不是有限的数</translation>
    </message>
    <message>
        <source>%s %s is not a whole number</source>
        <translation>%s %s 不是整数</translation>
    </message>
    <message>
        <source>longitude</source>
        <translation>经度</translation>
    </message>
    <message>
        <source>latitude</source>
        <translation>纬度</translation>
    </message>
    <message>
        <source>altitude</source>
        <translation>高度</translation>
    </message>
    <message>
        <source>snapshot mode</source>
        <translation>拍照模式</translation>
    </message>
    <message>
        <source>speed code</source>
        <translation>速度代码</translation>
    </message>
    <message>
        <source>circle time</source>
        <translation>盘旋时间</translation>
    </message>
    <message>
        <source>page tag</source>
        <translation>页面标记</translation>
    </message>
</context>
<context>
    <name>Pattern</name>
    <message>
        <source>SPT1 cannot be at the position of LPT2.</source>
        <translation>SPT1 不能与 LPT2 位置相同。</translation>
    </message>
    <message>
        <source>SPT1 lies within 1 degree of the line through LPT1 and LPT2: the legs would cover nothing.</source>
        <translation>SPT1 与 LPT1、LPT2 连线的夹角小于 1 度：生成的航线覆盖不到任何区域。</translation>
    </message>
    <message>
        <source>User-define speed input error, range [0.04-10.2] m/s.</source>
        <translation>自定义速度输入错误,范围[0.04-10.2] m/s。</translation>
    </message>
    <message>
        <source>Pattern altitude input error, range [0-10000].</source>
        <translation>航线高度输入错误,范围[0-10000]。</translation>
    </message>
    <message>
        <source>The path will have %s points; the AP takes at most %zu.</source>
        <translation>生成后航线将有 %s 个航点，飞控最多只能接收 %zu 个。</translation>
    </message>
    <message>
        <source>The pattern stops before SPT1.</source>
        <translation>生成的航线在到达 SPT1 之前就结束了。</translation>
    </message>
    <message>
        <source>Generate it?</source>
        <translation>是否生成？</translation>
    </message>
</context>
<context>
    <name>Waypoint</name>
    <message>
        <source>No AP status yet: firmware %d or older assumed</source>
        <translation>尚未收到飞控状态：按 %d 及更早版本的固件处理</translation>
    </message>
    <message>
        <source>AP version %d</source>
        <translation>飞控版本 %d</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>user-define</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Longitude must be between -180 and 180.</source>
        <translation>经度必须在 -180 到 180 之间。</translation>
    </message>
    <message>
        <source>Latitude must be between -90 and 90.</source>
        <translation>纬度必须在 -90 到 90 之间。</translation>
    </message>
    <message>
        <source>Altitude must be Default or a whole number from 0 to %d.</source>
        <translation>高度必须是“默认”或 0 到 %d 之间的整数。</translation>
    </message>
    <message>
        <source>Circle time must be a whole number from 0 to 65535.</source>
        <translation>盘旋时间必须是 0 到 65535 之间的整数。</translation>
    </message>
    <message>
        <source>Speed must be from %s to %s m/s.</source>
        <translation>速度必须在 %s 到 %s m/s 之间。</translation>
    </message>
    <message>
        <source>NO.</source>
        <translation>编号</translation>
    </message>
    <message>
        <source>Longtitude</source>
        <translation>经度</translation>
    </message>
    <message>
        <source>Lattitude</source>
        <translation>纬度</translation>
    </message>
    <message>
        <source>Altitude[m]</source>
        <translation>高度(米)</translation>
    </message>
    <message>
        <source>Start to photo</source>
        <translation>拍照设置</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>速度</translation>
    </message>
    <message>
        <source>Circle time</source>
        <translation>盘旋时间</translation>
    </message>
    <message>
        <source>Circle config</source>
        <translation>盘旋设置</translation>
    </message>
    <message>
        <source>Disable Snapshot</source>
        <translation>不拍照</translation>
    </message>
    <message>
        <source>Enable Snapshot</source>
        <translation>拍照</translation>
    </message>
    <message>
        <source>Interval Snapshot 1</source>
        <translation>间隔拍照 1</translation>
    </message>
    <message>
        <source>Interval Snapshot 2</source>
        <translation>间隔拍照 2</translation>
    </message>
    <message>
        <source>Take Snapshots / sec</source>
        <translation>每秒拍照</translation>
    </message>
    <message>
        <source>keep previous state</source>
        <translation>保持之前状态</translation>
    </message>
    <message>
        <source>Disable Circle</source>
        <translation>不盘旋</translation>
    </message>
    <message>
        <source>Enable Circle</source>
        <translation>盘旋</translation>
    </message>
    <message>
        <source>Disable cycling</source>
        <translation>禁止盘旋</translation>
    </message>
    <message>
        <source>Enable cycling</source>
        <translation>允许盘旋</translation>
    </message>
</context>
<context>
    <name>tarsel::CMainFrame</name>
    <message>
        <source>Dashboard</source>
        <translation>仪表盘</translation>
    </message>
    <message>
        <source>Flight Data</source>
        <translation>飞行数据</translation>
    </message>
    <message>
        <source>NAV POS</source>
        <translation>导航位置</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>就绪</translation>
    </message>
    <message>
        <source>Photo Num %1</source>
        <translation>照片编号 %1</translation>
    </message>
    <message>
        <source>Photo Data %1</source>
        <translation>照片数据 %1</translation>
    </message>
    <message>
        <source>Verra GCS for Multi-Rotor</source>
        <translation>Verra 多旋翼地面站</translation>
    </message>
    <message>
        <source>Verra GCS for Multi-Rotor V1.0</source>
        <translation>Verra 多旋翼地面站 V1.0</translation>
    </message>
    <message>
        <source> Version : 2.1.1.0  </source>
        <translation> 版本：2.1.1.0  </translation>
    </message>
    <message>
        <source> About the GCS</source>
        <translation> 关于地面站</translation>
    </message>
    <message>
        <source> Path View Style</source>
        <translation> 航线视图样式</translation>
    </message>
    <message>
        <source> Extend path to grade</source>
        <translation> 航线高度立体显示</translation>
    </message>
    <message>
        <source> View from top</source>
        <translation> 俯视</translation>
    </message>
    <message>
        <source>File(&amp;F)</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>Flight playback(&amp;T)</source>
        <translation>飞行回放(&amp;T)</translation>
    </message>
    <message>
        <source>Open Com Data Connetion(&amp;R)</source>
        <translation>打开串口数据连接(&amp;R)</translation>
    </message>
    <message>
        <source>Open Wifi Data Connetion(&amp;W)</source>
        <translation>打开 WiFi 数据连接(&amp;W)</translation>
    </message>
    <message>
        <source>Close Data Connection(&amp;C)</source>
        <translation>关闭数据连接(&amp;C)</translation>
    </message>
    <message>
        <source>Goole Earth(&amp;E)</source>
        <translation>谷歌地球(&amp;E)</translation>
    </message>
    <message>
        <source>Goole Maps(&amp;M)</source>
        <translation>谷歌地图(&amp;M)</translation>
    </message>
    <message>
        <source>Quit(&amp;X)</source>
        <translation>退出(&amp;X)</translation>
    </message>
    <message>
        <source>View(&amp;V)</source>
        <translation>视图(&amp;V)</translation>
    </message>
    <message>
        <source>Flight Data(&amp;F)</source>
        <translation>飞行数据(&amp;F)</translation>
    </message>
    <message>
        <source>Dashboard(&amp;K)</source>
        <translation>仪表盘(&amp;K)</translation>
    </message>
    <message>
        <source>NAV POS Bar(&amp;P)</source>
        <translation>导航位置栏(&amp;P)</translation>
    </message>
    <message>
        <source>Focus Aircraft(&amp;C)</source>
        <translation>聚焦飞行器(&amp;C)</translation>
    </message>
    <message>
        <source>Settings(&amp;S)</source>
        <translation>设置(&amp;S)</translation>
    </message>
    <message>
        <source>Parameters(&amp;P)</source>
        <translation>参数(&amp;P)</translation>
    </message>
    <message>
        <source>Mixing Define(&amp;E)</source>
        <translation>混控定义(&amp;E)</translation>
    </message>
    <message>
        <source>Mangnetic Compass (&amp;M)</source>
        <translation>磁罗盘(&amp;M)</translation>
    </message>
    <message>
        <source>Installation Guide(&amp;I)</source>
        <translation>安装向导(&amp;I)</translation>
    </message>
    <message>
        <source>Help(&amp;H)</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>About (&amp;A)...</source>
        <translation>关于(&amp;A)...</translation>
    </message>
    <message>
        <source>Tools(&amp;T)</source>
        <translation>工具(&amp;T)</translation>
    </message>
    <message>
        <source>Options(&amp;O)</source>
        <translation>选项(&amp;O)</translation>
    </message>
    <message>
        <source>Joystick Correction(&amp;G)</source>
        <translation>摇杆校正(&amp;G)</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>工具栏</translation>
    </message>
    <message>
        <source> Reset Skyway Point State </source>
        <translation> 重置航点状态 </translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>回放</translation>
    </message>
    <message>
        <source>ToolBar(&amp;T)</source>
        <translation>工具栏(&amp;T)</translation>
    </message>
    <message>
        <source>Status bar</source>
        <translation>状态栏</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Path Settings(&amp;S)</source>
        <translation>航线设置(&amp;S)</translation>
    </message>
    <message>
        <source>Load Path from File(&amp;L)</source>
        <translation>从文件加载航线(&amp;L)</translation>
    </message>
    <message>
        <source>Save Path to File(&amp;L)</source>
        <translation>保存航线到文件(&amp;L)</translation>
    </message>
    <message>
        <source>Edit Current Path(&amp;E)</source>
        <translation>编辑当前航线(&amp;E)</translation>
    </message>
    <message>
        <source>Upload Path to AP(&amp;U)</source>
        <translation>上传航线到飞控(&amp;U)</translation>
    </message>
    <message>
        <source>Download and Check Path(&amp;R)</source>
        <translation>下载并校验航线(&amp;R)</translation>
    </message>
    <message>
        <source>Delete Path on the Map(&amp;D)</source>
        <translation>删除地图上的航线(&amp;D)</translation>
    </message>
    <message>
        <source>Path File(*.skw)</source>
        <translation>航线文件(*.skw)</translation>
    </message>
    <message>
        <source>Path File1 (*.skw)</source>
        <translation>航线文件1 (*.skw)</translation>
    </message>
    <message>
        <source>Path File2 (*.rw)</source>
        <translation>航线文件2 (*.rw)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>FlightData File(*.hj)</source>
        <translation>飞行数据文件(*.hj)</translation>
    </message>
    <message>
        <source>All Files(*.*)</source>
        <translation>所有文件(*.*)</translation>
    </message>
</context>
<context>
    <name>tarsel::CMyUDP</name>
    <message>
        <source>Cannot open the WiFi data connection: local UDP port %u (&quot;%s&quot;/&quot;%s&quot; in the settings file) cannot be used: %s.</source>
        <translation>无法打开 WiFi 数据连接：本地 UDP 端口 %u（设置文件中的 &quot;%s&quot;/&quot;%s&quot;）无法使用：%s。</translation>
    </message>
</context>
<context>
    <name>tarsel::CPageWizardCom</name>
    <message>
        <source>Power the AP and open its data connection from the File menu (serial port or WiFi) before you begin. The wizard checks the link, the transmitter, the mode switches and fail-safe, the ESCs, the craft&apos;s parameters and the mounting of the IMU and GPS.</source>
        <translation>开始之前，请给 飞控上电，并在“文件”菜单中打开数据连接（串口或 WiFi）。向导将依次检查数据链路、遥控器、模式开关和失控保护、电调、机型参数以及 惯导 和 GPS 的安装。</translation>
    </message>
</context>
<context>
    <name>tarsel::CPageWizardMap</name>
    <message>
        <source>The installation is done. Before the first mission:
1. Make a short test flight in manual mode and watch the vibration coefficient on the flight data page.
2. Calibrate the magnetic compass outdoors, away from steel, cars and power lines (Settings, Mangnetic Compass).
3. Then go through the remaining checks, starting with the propellers: tight, undamaged and each turning its own way.</source>
        <translation>安装已完成。执行第一次任务之前：
1. 在手动模式下短暂试飞，并在飞行数据页上观察振动系数。
2. 在室外远离钢铁、汽车和电线的地方校准磁罗盘（“设置”菜单中的磁罗盘校准）。
3. 然后完成其余检查，首先是螺旋桨：安装牢固、没有损伤，并且各自按正确方向旋转。</translation>
    </message>
</context>
<context>
    <name>tarsel::CPageWizardSan</name>
    <message>
        <source>Remove the propellers first.
1. Press &quot;Init Setup&quot;: the AP enters the settings state.
2. Push the throttle fully up, connect the flight battery and wait for the ESCs&apos; tones.
3. Pull the throttle fully down and wait for the confirming tones.
4. Press &quot;Quit Init Setup&quot; to leave the settings state.</source>
        <translation>请先拆下螺旋桨。
1. 点击“初始设置”：飞控进入设置状态。
2. 把油门推到最高，接上动力电池，等待电调提示音。
3. 把油门拉到最低，等待确认提示音。
4. 点击“退出初始设置”，退出设置状态。</translation>
    </message>
    <message>
        <source>Throttle</source>
        <translation>油门</translation>
    </message>
</context>
<context>
    <name>tarsel::CPageWizardSavePara</name>
    <message>
        <source>1. Check that the arrows on the IMU and on the GPS both point to the aircraft&apos;s nose.
2. With the aircraft standing level, &quot;Attitude Angle&quot; should read close to L 0,U 0.
3. Tilt the aircraft to each side, then nose up and nose down: the reading must follow each tilt and come back when the aircraft stands level again.</source>
        <translation>1. 检查 惯导 和 GPS 上的箭头是否都指向机头。
2. 飞机水平放置时，“姿态角”应接近 L 0,U 0。
3. 将飞机向两侧倾斜，再抬头、低头：读数应跟随每次倾斜变化，放平后回到原值。</translation>
    </message>
    <message>
        <source>Attitude Angle</source>
        <translation>姿态角</translation>
    </message>
</context>
<context>
    <name>tarsel::CPageWizardTuoJi</name>
    <message>
        <source>1. Move the CH5 and CH6 switches through each of their positions and check that the flight status below follows them.
2. Set the transmitter&apos;s fail-safe: CH5 = position 3, CH6 = position 3, throttle near the middle.
3. Switch the transmitter off for a moment and check that the status shows the fail-safe.</source>
        <translation>1. 将 5 通道和 6 通道开关依次拨到每个位置，检查下方的飞行状态是否随之变化。
2. 设置遥控器的失控保护：5 通道 = 3 档，6 通道 = 3 档，油门接近中位。
3. 短暂关闭遥控器，检查状态是否显示为失控保护。</translation>
    </message>
</context>
<context>
    <name>tarsel::CPageWizardVoltage</name>
    <message>
        <source>1. Switch the transmitter on, centre both sticks and pull the throttle fully down.
2. Press &quot;Adjust Transmitter&quot; and answer Yes, then move both sticks to the end of their travel in every direction for a few seconds.
3. Let the sticks rest: every channel must read &quot;中位&quot; and the throttle 7 before Next is enabled again.</source>
        <translation>1. 打开遥控器，两个摇杆回中，油门拉到最低。
2. 点击“校准遥控器”并选择“是”，然后在几秒内把两个摇杆向各个方向推到最大行程。
3. 松开摇杆：每个通道都显示“中位”、油门显示 7 之后，“下一步”才会重新可用。</translation>
    </message>
    <message>
        <source>Adjust Transmitter</source>
        <translation>校准遥控器</translation>
    </message>
    <message>
        <source>Rudder</source>
        <translation>方向</translation>
    </message>
    <message>
        <source>Elevator</source>
        <translation>升降</translation>
    </message>
    <message>
        <source>Aileron</source>
        <translation>副翼</translation>
    </message>
    <message>
        <source>Throttle</source>
        <translation>油门</translation>
    </message>
</context>
<context>
    <name>tarsel::CPageWizardYouMen</name>
    <message>
        <source>The AP&apos;s parameters are read when this page opens. Choose the aircraft type, enter the battery&apos;s cell count and the magnetic declination of the flying site, then press Send: the AP reads the values back so that you can see they were taken.</source>
        <translation>打开本页时会读取 飞控的参数。请选择机型，输入电池节数和飞行场地的磁偏角，然后点击“发送”：飞控会回读这些数值，以确认已经写入。</translation>
    </message>
    <message>
        <source>Aircraft Type</source>
        <translation>机型</translation>
    </message>
    <message>
        <source>Cell Num</source>
        <translation>电池节数</translation>
    </message>
    <message>
        <source>Magnetic Declination</source>
        <translation>磁偏角</translation>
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
        <source>Reading the parameters from the AP...</source>
        <translation>正在从 飞控读取参数……</translation>
    </message>
    <message>
        <source>Writing the parameters and reading them back...</source>
        <translation>正在写入参数并回读……</translation>
    </message>
    <message>
        <source>A damaged parameter reply was ignored.</source>
        <translation>收到一个损坏的参数应答，已忽略。</translation>
    </message>
    <message>
        <source>No data connection is open: nothing was sent.</source>
        <translation>没有打开数据连接：未发送任何内容。</translation>
    </message>
    <message>
        <source>No answer from the AP within 1 s. Press Get to read again.</source>
        <translation>飞控 1 秒内没有应答。请点击“读取”重新读取。</translation>
    </message>
    <message>
        <source>Parameters read from the AP.</source>
        <translation>已从 飞控读取参数。</translation>
    </message>
    <message>
        <source>Parameters written and verified.</source>
        <translation>参数已写入并校验通过。</translation>
    </message>
    <message>
        <source>Parameters not confirmed: the AP holds other values: %1</source>
        <translation>参数未确认：飞控中的数值不同：%1</translation>
    </message>
    <message>
        <source>Parameters written, not confirmed: no valid answer from the AP.</source>
        <translation>参数已写入，但未确认：飞控没有有效应答。</translation>
    </message>
</context>
<context>
    <name>tarsel::CSheetWizard</name>
    <message>
        <source>Installation Guide</source>
        <translation>安装向导</translation>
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
    <name>tarsel::CommandTable</name>
    <message>
        <source>Disable Engine</source>
        <translation>关闭电机</translation>
    </message>
    <message>
        <source>Disable Engine?</source>
        <translation>关闭电机？</translation>
    </message>
    <message>
        <source>Init setup</source>
        <translation>初始设置</translation>
    </message>
    <message>
        <source>  Quit   Init setup</source>
        <translation>退出初始设置</translation>
    </message>
    <message>
        <source>Disable   RC </source>
        <translation>禁用遥控</translation>
    </message>
    <message>
        <source>Disable RC?</source>
        <translation>禁用遥控？</translation>
    </message>
    <message>
        <source>Enable   RC </source>
        <translation>启用遥控</translation>
    </message>
    <message>
        <source>Change Altitude</source>
        <translation>修改高度</translation>
    </message>
    <message>
        <source>Change Altitude?</source>
        <translation>修改高度？</translation>
    </message>
    <message>
        <source>Change Target</source>
        <translation>修改目标</translation>
    </message>
    <message>
        <source>Auto Landing</source>
        <translation>自动降落</translation>
    </message>
    <message>
        <source>Back Landing?</source>
        <translation>返航降落？</translation>
    </message>
    <message>
        <source>  Auto   Take Off</source>
        <translation>自动起飞</translation>
    </message>
    <message>
        <source>Auto Take Off?</source>
        <translation>自动起飞？</translation>
    </message>
    <message>
        <source>Enable Skyway</source>
        <translation>启用航线</translation>
    </message>
    <message>
        <source>Enable Skyway?</source>
        <translation>启用航线？</translation>
    </message>
    <message>
        <source>Disable Skyway</source>
        <translation>停用航线</translation>
    </message>
    <message>
        <source>Disable Skyway?</source>
        <translation>停用航线？</translation>
    </message>
    <message>
        <source>Unlock Motors</source>
        <translation>解锁电机</translation>
    </message>
    <message>
        <source>Enable Insurance?</source>
        <translation>解除保险？</translation>
    </message>
    <message>
        <source>Set Home Location</source>
        <translation>设置返航点</translation>
    </message>
    <message>
        <source>Home Location?</source>
        <translation>设置返航点？</translation>
    </message>
    <message>
        <source>FlyToPP</source>
        <translation>指点飞行</translation>
    </message>
    <message>
        <source>PTZLock</source>
        <translation>云台锁定</translation>
    </message>
    <message>
        <source>PTZLock (Preset)</source>
        <translation>云台锁定（预置）</translation>
    </message>
    <message>
        <source>Quit PTZ/PP</source>
        <translation>退出锁定/指点</translation>
    </message>
    <message>
        <source>Quit FlyToPP/PTZLock?</source>
        <translation>退出指点飞行/云台锁定？</translation>
    </message>
    <message>
        <source>Enable Course Locked</source>
        <translation>启用航向锁定</translation>
    </message>
    <message>
        <source>Disable Course Locked</source>
        <translation>停用航向锁定</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>Take Photo</source>
        <translation>拍照</translation>
    </message>
    <message>
        <source>Get Photo Data</source>
        <translation>获取照片数据</translation>
    </message>
    <message>
        <source>Video Record/Stop</source>
        <translation>录像/停止</translation>
    </message>
    <message>
        <source>Zero Gyro(&amp;G)</source>
        <translation>陀螺仪归零(&amp;G)</translation>
    </message>
    <message>
        <source>Zero Gyro?</source>
        <translation>陀螺仪归零？</translation>
    </message>
    <message>
        <source>Capture Transmitter Centre point(&amp;N)</source>
        <translation>采集遥控器中位(&amp;N)</translation>
    </message>
    <message>
        <source>Neutral Position?</source>
        <translation>采集中位？</translation>
    </message>
    <message>
        <source>Adjust Transmitter(&amp;C)</source>
        <translation>遥控器校准(&amp;C)</translation>
    </message>
    <message>
        <source>Adjust Transmitter?</source>
        <translation>校准遥控器？</translation>
    </message>
    <message>
        <source>Collecting rocker trip, please shake the two operating rod to maximum stroke</source>
        <translation>正在采集摇杆行程，请将两个操纵杆都推到最大行程</translation>
    </message>
    <message>
        <source>1 Minute Data(&amp;D)</source>
        <translation>1 分钟数据(&amp;D)</translation>
    </message>
    <message>
        <source>Read 1 minutes data?</source>
        <translation>读取 1 分钟数据？</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>校准</translation>
    </message>
    <message>
        <source>Steadicam Alignment?</source>
        <translation>云台校准？</translation>
    </message>
    <message>
        <source>Steadicam</source>
        <translation>增稳云台</translation>
    </message>
    <message>
        <source>Capture Roll</source>
        <translation>采集横滚</translation>
    </message>
    <message>
        <source>Capture Pitch</source>
        <translation>采集俯仰</translation>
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
    <name>tarsel::CompassPage</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Magnet Num</source>
        <translation>磁铁数</translation>
    </message>
</context>
<context>
    <name>tarsel::CurrentPath</name>
    <message>
        <source>Save Data Fault</source>
        <translation>保存数据失败</translation>
    </message>
    <message>
        <source>Path is not Saved,Quit?</source>
        <translation>航线尚未保存，是否退出？</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>提示</translation>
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
    <name>tarsel::EditWaypointDialog</name>
    <message>
        <source>Waypoint No</source>
        <translation>航点编号</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>纬度</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>经度</translation>
    </message>
    <message>
        <source>Altitude </source>
        <translation>高度</translation>
    </message>
    <message>
        <source>Snapshot Config</source>
        <translation>拍照设置</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>速度</translation>
    </message>
    <message>
        <source>Cycling waypoint options</source>
        <translation>航点盘旋选项</translation>
    </message>
    <message>
        <source>Cycle Time(S)</source>
        <translation>盘旋时间(秒)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Edit Waypoint</source>
        <translation>编辑航点</translation>
    </message>
</context>
<context>
    <name>tarsel::FlightControlPanel</name>
    <message>
        <source>Altitude</source>
        <translation>高度</translation>
    </message>
    <message>
        <source>AI</source>
        <translation>姿态</translation>
    </message>
    <message>
        <source>Flight Mode</source>
        <translation>飞行模式</translation>
    </message>
    <message>
        <source>Target Waypoint</source>
        <translation>目标航点</translation>
    </message>
    <message>
        <source>Flight Altitude</source>
        <translation>飞行高度</translation>
    </message>
    <message>
        <source>Enable Joystick </source>
        <translation>启用摇杆 </translation>
    </message>
</context>
<context>
    <name>tarsel::FlightDataBar</name>
    <message>
        <source>FlightData</source>
        <translation>飞行数据</translation>
    </message>
    <message>
        <source>OtherData</source>
        <translation>其他数据</translation>
    </message>
    <message>
        <source>Compass</source>
        <translation>罗盘</translation>
    </message>
</context>
<context>
    <name>tarsel::FlightDataFormat</name>
    <message>
        <source>Altitude %d m</source>
        <translation>高度 %d m</translation>
    </message>
    <message>
        <source>AI </source>
        <translation>姿态 </translation>
    </message>
    <message>
        <source>Locked Radius：%d m</source>
        <translation>锁定半径：%d m</translation>
    </message>
    <message>
        <source>Path Length %.1f km</source>
        <translation>航线长度 %.1f 千米</translation>
    </message>
    <message>
        <source>MP</source>
        <translation>中位</translation>
    </message>
    <message>
        <source>Turn the motor imbalance%d</source>
        <translation>正转电机不平衡%d</translation>
    </message>
    <message>
        <source>Reverse motor imbalance%d</source>
        <translation>反转电机不平衡%d</translation>
    </message>
    <message>
        <source>Operation,Stop evaluation</source>
        <translation>操作中，停止评估</translation>
    </message>
    <message>
        <source>Not to take off</source>
        <translation>未起飞</translation>
    </message>
    <message>
        <source>Good</source>
        <translation>良好</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>禁用</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
</context>
<context>
    <name>tarsel::FlightDataPages</name>
    <message>
        <source>GPS Time</source>
        <translation>GPS 时间</translation>
    </message>
    <message>
        <source>Satellites</source>
        <translation>卫星数</translation>
    </message>
    <message>
        <source>Lattitude </source>
        <translation>纬度 </translation>
    </message>
    <message>
        <source>Longtitude </source>
        <translation>经度 </translation>
    </message>
    <message>
        <source>GPS Alt</source>
        <translation>GPS 高度</translation>
    </message>
    <message>
        <source>GPS Speed</source>
        <translation>GPS 速度</translation>
    </message>
    <message>
        <source>GPS Velx(cm)</source>
        <translation>GPS 速度X(厘米)</translation>
    </message>
    <message>
        <source>GPS Vely(cm)</source>
        <translation>GPS 速度Y(厘米)</translation>
    </message>
    <message>
        <source>xekf Velx</source>
        <translation>滤波速度X</translation>
    </message>
    <message>
        <source>xekf Vely</source>
        <translation>滤波速度Y</translation>
    </message>
    <message>
        <source>xekf Veld</source>
        <translation>滤波速度D</translation>
    </message>
    <message>
        <source>Shake </source>
        <translation>抖动 </translation>
    </message>
    <message>
        <source>Rudder</source>
        <translation>方向</translation>
    </message>
    <message>
        <source>Elevator</source>
        <translation>升降</translation>
    </message>
    <message>
        <source>Aileron</source>
        <translation>副翼</translation>
    </message>
    <message>
        <source>Throttle</source>
        <translation>油门</translation>
    </message>
    <message>
        <source>Vibrate</source>
        <translation>振动</translation>
    </message>
    <message>
        <source>RC</source>
        <translation>遥控</translation>
    </message>
    <message>
        <source>Motor Balance </source>
        <translation>电机平衡 </translation>
    </message>
    <message>
        <source>Real Throttle</source>
        <translation>实际油门</translation>
    </message>
    <message>
        <source>AP Version</source>
        <translation>飞控版本</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>序列号</translation>
    </message>
    <message>
        <source>Course angle(Deg)</source>
        <translation>航向角(度)</translation>
    </message>
    <message>
        <source>AI angle(Deg)</source>
        <translation>姿态角(度)</translation>
    </message>
    <message>
        <source>Static Angle(Deg)</source>
        <translation>静态角(度)</translation>
    </message>
    <message>
        <source>Batt Current</source>
        <translation>电池电流</translation>
    </message>
    <message>
        <source>Batt mAh</source>
        <translation>已用电量</translation>
    </message>
    <message>
        <source>AP Volt</source>
        <translation>飞控电压</translation>
    </message>
    <message>
        <source>Distance to Home</source>
        <translation>离家距离</translation>
    </message>
    <message>
        <source>Photo Num</source>
        <translation>照片编号</translation>
    </message>
</context>
<context>
    <name>tarsel::HintWindow</name>
    <message>
        <source>Information</source>
        <translation>信息</translation>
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
    <name>tarsel::LockIndicators</name>
    <message>
        <source>CAP</source>
        <translation>大写</translation>
    </message>
    <message>
        <source>NUM</source>
        <translation>数字</translation>
    </message>
    <message>
        <source>SCRL</source>
        <translation>滚动</translation>
    </message>
</context>
<context>
    <name>tarsel::MapEvents</name>
    <message>
        <source>Mouse [%.5lf, %.5lf, %.5lf]</source>
        <translation>鼠标 [%.5lf, %.5lf, %.5lf]</translation>
    </message>
    <message>
        <source>Distance %.3lf Km</source>
        <translation>距离 %.3lf 千米</translation>
    </message>
    <message>
        <source>Start Point: %.5lf, %.5lf
End   Point: %.5lf, %.5lf
Distance:  %.3lf Km</source>
        <translation>起点：%.5lf, %.5lf
终点：%.5lf, %.5lf
距离：%.3lf 千米</translation>
    </message>
    <message>
        <source> From Pre Point %.3lf Km ,Path Length %.3lfKm</source>
        <translation> 距上一航点 %.3lf 千米，航线长度 %.3lf 千米</translation>
    </message>
    <message>
        <source> Default Pointer</source>
        <translation> 默认指针</translation>
    </message>
    <message>
        <source>  Measure distance</source>
        <translation>  测量距离</translation>
    </message>
    <message>
        <source> Create New Path</source>
        <translation> 新建航线</translation>
    </message>
    <message>
        <source> Change existing path</source>
        <translation> 修改现有航线</translation>
    </message>
    <message>
        <source> Flag a Point</source>
        <translation> 标注地点</translation>
    </message>
    <message>
        <source>Realtime Waypoint</source>
        <translation>实时航点</translation>
    </message>
    <message>
        <source>Camera Target Lock</source>
        <translation>相机目标锁定</translation>
    </message>
    <message>
        <source>A placemark name cannot hold the character ` (it separates the stored placemarks).</source>
        <translation>标注名称不能含有字符 `（它用于分隔保存的标注）。</translation>
    </message>
    <message>
        <source>NAV POS Bar</source>
        <translation>导航位置栏</translation>
    </message>
    <message>
        <source>Plane View </source>
        <translation>飞机视图 </translation>
    </message>
    <message>
        <source>Path View</source>
        <translation>航线视图</translation>
    </message>
    <message>
        <source>Default view</source>
        <translation>默认视图</translation>
    </message>
    <message>
        <source>Flag view</source>
        <translation>标注视图</translation>
    </message>
    <message>
        <source>History Location</source>
        <translation>历史位置</translation>
    </message>
</context>
<context>
    <name>tarsel::MapEventsWindow</name>
    <message>
        <source>Fly to e.g.,Hotels near JFK(&amp;G)</source>
        <translation>飞往（如：北京附近的酒店）(&amp;G)</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>上传</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>PlaceMark</source>
        <translation>标注点</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>名称：</translation>
    </message>
    <message>
        <source>Fly to</source>
        <translation>飞往</translation>
    </message>
    <message>
        <source>e.g.,Hotels near JFK</source>
        <translation>例如：北京附近的酒店</translation>
    </message>
</context>
<context>
    <name>tarsel::MapHostState</name>
    <message>
        <source>Verra GCS for Multi-Rotor[OffLine] </source>
        <translation>Verra 多旋翼地面站[离线] </translation>
    </message>
    <message>
        <source>en</source>
        <extracomment>The map page&apos;s language tag (BCP 47, as in &lt;html lang&gt;), so that the browser picks the glyphs of the edition&apos;s script.</extracomment>
        <translation>zh-CN</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>Default</source>
        <extracomment>The label of a waypoint whose altitude the AP chooses.</extracomment>
        <translation>默认</translation>
    </message>
    <message>
        <source>© OpenStreetMap contributors</source>
        <translation>© OpenStreetMap 贡献者</translation>
    </message>
    <message>
        <source>Sentinel-2 cloudless by EOX IT Services GmbH (contains modified Copernicus Sentinel data 2016)</source>
        <translation>Sentinel-2 cloudless，EOX IT Services GmbH 制作（含经修改的 Copernicus Sentinel 2016 年数据）</translation>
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
    <name>tarsel::OneMinuteData</name>
    <message>
        <source>Read 1 minutes data?</source>
        <translation>读取最后 1 分钟的数据？</translation>
    </message>
    <message>
        <source>Read 1 minutes data, OK!</source>
        <translation>1 分钟数据读取完毕！</translation>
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
    <name>tarsel::PathTransfer</name>
    <message>
        <source>Uploading path: %zu of %zu points confirmed</source>
        <translation>正在上传航线：已确认 %zu 个航点，共 %zu 个</translation>
    </message>
    <message>
        <source>Waiting for the AP to take %zu points</source>
        <translation>等待飞控接收 %zu 个航点</translation>
    </message>
    <message>
        <source>Path check: %zu of %zu points match the AP</source>
        <translation>航线校验：%zu 个航点与飞控一致，共 %zu 个</translation>
    </message>
    <message>
        <source>%d resent</source>
        <translation>重发 %d 次</translation>
    </message>
    <message>
        <source>The path has no points to upload.</source>
        <translation>航线中没有可上传的航点。</translation>
    </message>
    <message>
        <source>The path has %zu points, but the AP numbers points with one byte: at most %zu can be uploaded.</source>
        <translation>航线有 %zu 个航点，但飞控用一个字节为航点编号：最多只能上传 %zu 个。</translation>
    </message>
    <message>
        <source>Point %zu cannot be uploaded: the AP numbers points with one byte, up to %zu.</source>
        <translation>航点 %zu 无法上传：飞控用一个字节为航点编号，最多到 %zu。</translation>
    </message>
    <message>
        <source>Path uploaded: %zu points confirmed by the AP</source>
        <translation>航线已上传：飞控已确认 %zu 个航点</translation>
    </message>
    <message>
        <source>at point %zu of %zu</source>
        <translation>于第 %zu 个航点（共 %zu 个）</translation>
    </message>
    <message>
        <source>nothing has come from the AP for %d s</source>
        <translation>飞控已有 %d 秒没有任何数据</translation>
    </message>
    <message>
        <source>the point went out %d times without a matching echo</source>
        <translation>该航点已发送 %d 次，仍未收到一致的回传</translation>
    </message>
    <message>
        <source>with all %zu points confirmed</source>
        <translation>于全部 %zu 个航点确认之后</translation>
    </message>
    <message>
        <source>the AP did not take the count after %d tries (it reports %d points)</source>
        <translation>航点数已发送 %d 次，飞控仍未接收（飞控报告 %d 个航点）</translation>
    </message>
    <message>
        <source>the data connection closed</source>
        <translation>数据连接已关闭</translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation>已取消</translation>
    </message>
    <message>
        <source>the skyway point states were reset</source>
        <translation>航点状态已复位</translation>
    </message>
    <message>
        <source>with %zu points</source>
        <translation>于航线有 %zu 个航点时</translation>
    </message>
    <message>
        <source>the path no longer has 1 to %zu points</source>
        <translation>航线的航点数已不在 1 到 %zu 之间</translation>
    </message>
    <message>
        <source>Path upload stopped %s (%zu confirmed): %s.</source>
        <translation>航线上传%s停止（已确认 %zu 个）：%s。</translation>
    </message>
    <message>
        <source>Point %zu came back different: %s: path %s, AP %s.</source>
        <translation>航点 %zu 回传不一致：%s：航线为 %s，飞控为 %s。</translation>
    </message>
    <message>
        <source>latitude</source>
        <translation>纬度</translation>
    </message>
    <message>
        <source>longitude</source>
        <translation>经度</translation>
    </message>
    <message>
        <source>altitude</source>
        <translation>高度</translation>
    </message>
    <message>
        <source>snapshot mode</source>
        <translation>拍照模式</translation>
    </message>
    <message>
        <source>speed code</source>
        <translation>速度代码</translation>
    </message>
    <message>
        <source>circle time</source>
        <translation>盘旋时间</translation>
    </message>
    <message>
        <source>Open a data connection to the AP first.</source>
        <translation>请先打开与飞控的数据连接。</translation>
    </message>
    <message>
        <source>The AP may now hold a mix of the new path and its earlier one: do not enable the skyway before a complete upload.</source>
        <translation>飞控中现在可能混有新航线和之前的航线：完整上传之前请勿启用航线。</translation>
    </message>
</context>
<context>
    <name>tarsel::PatternDialog</name>
    <message>
        <source>Generate Flight pattern</source>
        <translation>生成航线</translation>
    </message>
    <message>
        <source>Pattern Delay(m)</source>
        <translation>航线延长距离(米)</translation>
    </message>
    <message>
        <source>Patern Interval(m)</source>
        <translation>生成航线间隔(米)</translation>
    </message>
    <message>
        <source>Patern Speed(m)</source>
        <translation>航线速度</translation>
    </message>
    <message>
        <source>Pattern Altitude(m)</source>
        <translation>航线高度(米)</translation>
    </message>
    <message>
        <source>Make</source>
        <translation>生成</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>%1 points, %2 legs</source>
        <translation>%1 个航点，%2 条航段</translation>
    </message>
</context>
<context>
    <name>tarsel::PhotoDataFile</name>
    <message>
        <source>Photo data could not be written to %s: %s. Use &quot;Get Photo Data&quot; again once it can.</source>
        <translation>照片数据无法写入 %s：%s。可以写入后，请再次使用“获取照片数据”。</translation>
    </message>
</context>
<context>
    <name>tarsel::PlaybackBar</name>
    <message>
        <source> Playback Timeline</source>
        <translation> 回放进度</translation>
    </message>
    <message>
        <source>Playback Speed  Slow</source>
        <translation>回放速度  慢</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>快</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一条</translation>
    </message>
    <message>
        <source>previous</source>
        <translation>上一条</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>继续</translation>
    </message>
</context>
<context>
    <name>tarsel::RecordingStatus</name>
    <message>
        <source>disk full</source>
        <translation>磁盘已满</translation>
    </message>
    <message>
        <source>disk quota exceeded</source>
        <translation>超出磁盘配额</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>未知错误</translation>
    </message>
    <message>
        <source>Recording failed: %s — %llu record waiting</source>
        <translation>记录失败：%s — %llu 条记录等待写入</translation>
    </message>
    <message>
        <source>Recording failed: %s — %llu records waiting</source>
        <translation>记录失败：%s — %llu 条记录等待写入</translation>
    </message>
    <message>
        <source>Recording failed: %s. %llu record could not be written to %s and is lost.</source>
        <translation>记录失败：%s。%llu 条记录无法写入 %s，已丢失。</translation>
    </message>
    <message>
        <source>Recording failed: %s. %llu records could not be written to %s and are lost.</source>
        <translation>记录失败：%s。%llu 条记录无法写入 %s，已丢失。</translation>
    </message>
    <message>
        <source>Recording resumed: every waiting record is written</source>
        <translation>记录已恢复：等待的记录已全部写入</translation>
    </message>
</context>
<context>
    <name>tarsel::Station</name>
    <message>
        <source>HTTP server not started: port %d is in use</source>
        <translation>网页服务器未启动：端口 %d 已被占用</translation>
    </message>
    <message>
        <source>HTTP server not started: %s</source>
        <translation>网页服务器未启动：%s</translation>
    </message>
    <message>
        <source>%s ends in %lld bytes that are not a whole record; the whole records before them are played.</source>
        <translation>%s 末尾有 %lld 字节不是完整记录；只回放其前面的完整记录。</translation>
    </message>
    <message>
        <source>No target point has been chosen on the map yet.</source>
        <translation>尚未在地图上选择目标点。</translation>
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
    <name>tarsel::WaypointTableEditor</name>
    <message>
        <source>Longtitude</source>
        <translation>经度</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>纬度</translation>
    </message>
    <message>
        <source>Altitude </source>
        <translation>高度</translation>
    </message>
    <message>
        <source>Snapshot Config</source>
        <translation>拍照设置</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>速度</translation>
    </message>
    <message>
        <source>Circle config</source>
        <translation>盘旋设置</translation>
    </message>
    <message>
        <source>Circle Time</source>
        <translation>盘旋时间</translation>
    </message>
    <message>
        <source>(Input 0 Means No Limitation)</source>
        <translation>(输入 0 表示不限时间)</translation>
    </message>
    <message>
        <source>Use Same ALT to All</source>
        <translation>所有航点使用相同高度</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>上移</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>下移</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>加载</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>上传</translation>
    </message>
    <message>
        <source>Pattern Waypoints</source>
        <translation>生成航线</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source> Add/edit Waypoints</source>
        <translation>添加/编辑航点</translation>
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
