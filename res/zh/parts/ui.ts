<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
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
    <message>
        <source>MP</source>
        <translation>中位</translation>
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
    <name>tarsel::FlightMode</name>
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
        <translation>绕点飞行</translation>
    </message>
    <message>
        <source>Realtime waypoint</source>
        <translation>实时航点</translation>
    </message>
    <message>
        <source>Auto waypoint circling</source>
        <translation>自动航点绕飞</translation>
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
    <name>tarsel::HintWindow</name>
    <message>
        <source>Information</source>
        <translation>信息</translation>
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
</TS>
