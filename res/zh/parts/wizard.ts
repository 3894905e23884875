<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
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
        <translation>请先从 AP 飞控读取参数</translation>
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
        <translation>第二步：检查 CH5/CH6 通道，设置失控保护</translation>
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
        <translation>第五步：检查 IMU/GPS 安装方向</translation>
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
    <name>tarsel::CPageWizardCom</name>
    <message>
        <source>Power the AP and open its data connection from the File menu (serial port or WiFi) before you begin. The wizard checks the link, the transmitter, the mode switches and fail-safe, the ESCs, the craft&apos;s parameters and the mounting of the IMU and GPS.</source>
        <translation>开始之前，请给 AP 飞控上电，并在“文件”菜单中打开数据连接（串口或 WiFi）。向导将依次检查数据链路、遥控器、模式开关和失控保护、电调、机型参数以及 IMU 和 GPS 的安装。</translation>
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
1. 点击“初始设置”：AP 飞控进入设置状态。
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
        <translation>1. 检查 IMU 和 GPS 上的箭头是否都指向机头。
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
        <translation>1. 将 CH5 和 CH6 开关依次拨到每个位置，检查下方的飞行状态是否随之变化。
2. 设置遥控器的失控保护：CH5 = 3 档，CH6 = 3 档，油门接近中位。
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
        <translation>打开本页时会读取 AP 飞控的参数。请选择机型，输入电池节数和飞行场地的磁偏角，然后点击“发送”：AP 飞控会回读这些数值，以确认已经写入。</translation>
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
        <translation>正在从 AP 飞控读取参数……</translation>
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
        <translation>AP 飞控 1 秒内没有应答。请点击“读取”重新读取。</translation>
    </message>
    <message>
        <source>Parameters read from the AP.</source>
        <translation>已从 AP 飞控读取参数。</translation>
    </message>
    <message>
        <source>Parameters written and verified.</source>
        <translation>参数已写入并校验通过。</translation>
    </message>
    <message>
        <source>Parameters not confirmed: the AP holds other values: %1</source>
        <translation>参数未确认：AP 飞控中的数值不同：%1</translation>
    </message>
    <message>
        <source>Parameters written, not confirmed: no valid answer from the AP.</source>
        <translation>参数已写入，但未确认：AP 飞控没有有效应答。</translation>
    </message>
</context>
<context>
    <name>tarsel::CSheetWizard</name>
    <message>
        <source>Installation Guide</source>
        <translation>安装向导</translation>
    </message>
</context>
</TS>
