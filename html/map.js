// The station's map page, shared by the online and offline pages of both modes.
// The station calls the functions below by name with text arguments; the page
// answers through "app:" navigations, each value URI-encoded and followed by a
// comma. Everything the station or the outside world hands over is checked
// here: a value that is not a finite number in range makes the call do
// nothing, and outside text is only ever shown as text.
(function () {
  'use strict';

  var body = document.body;
  var earth = body.dataset.mode === 'earth';
  var offline = body.dataset.offline === '1';
  var query = new URLSearchParams(window.location.search);

  // The page's own words. The station hands over, in the query under these
  // names, those its edition says otherwise (the Chinese edition all of them);
  // a page opened without them, as a browser on the network opens it, shows
  // these. They are only ever shown as text.
  var TEXTS = {
    lang: 'en',
    zoomInTitle: 'Zoom in',
    zoomOutTitle: 'Zoom out',
    defaultAltitude: 'Default',
    streetCredit: '\u00a9 OpenStreetMap contributors',
    satelliteCredit: 'Sentinel-2 cloudless by EOX IT Services GmbH (contains modified Copernicus Sentinel data 2016)'
  };
  Object.keys(TEXTS).forEach(function (name) {
    var given = query.get(name);
    if (given) TEXTS[name] = given;
  });
  if (!/^[A-Za-z]{2,3}(-[A-Za-z0-9]{1,8})*$/.test(TEXTS.lang)) TEXTS.lang = 'en';
  document.documentElement.lang = TEXTS.lang;

  // Services whose terms allow a desktop station's light use, with attribution.
  var DEFAULT_STREET = 'https://tile.openstreetmap.org/{z}/{x}/{y}.png';
  var DEFAULT_SATELLITE = 'https://tiles.maps.eox.at/wmts/1.0.0/s2cloudless_3857/default/g/{z}/{y}/{x}.jpg';
  var DEFAULT_GEOCODER = 'https://nominatim.openstreetmap.org/search?format=json&limit=1&q={q}';

  var TILE_TIMEOUT_MS = 5000;   // no tile by then: the online map failed ("7001;")
  var MAX_ZOOM = 19;
  var MAX_INDEX = 100000;       // far above any path the AP can hold
  var MAX_OFFSET_DEG = 1;       // the map offset corrects datum shifts of a few hundred metres
  // The flight track: a point is kept only when the aircraft moved this far
  // (at 116 records a second most records repeat the last position), and the
  // track is drawn in pieces so that adding to it redraws one short piece.
  var TRACK_MIN_STEP_M = 1;
  var TRACK_PIECE_POINTS = 1000;
  var TRACK_MAX_PIECES = 200;
  var COLOURS = {0: '#e0302a', 1: '#22b14c'};

  // ---- checking what arrives -------------------------------------------

  var NUMBER = /^\s*[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?\s*$/;

  function num(v) {
    if (typeof v === 'number') return isFinite(v) ? v : NaN;
    if (typeof v !== 'string' || !NUMBER.test(v)) return NaN;
    var n = Number(v);
    return isFinite(n) ? n : NaN;
  }
  function inRange(n, lo, hi) { return n === n && n >= lo && n <= hi; }
  function lat(v) { var n = num(v); return inRange(n, -90, 90) ? n : NaN; }
  function lon(v) { var n = num(v); return inRange(n, -180, 180) ? n : NaN; }
  function index(v) { var n = num(v); return inRange(n, 0, MAX_INDEX) && Math.floor(n) === n ? n : NaN; }
  function ok() {
    for (var i = 0; i < arguments.length; ++i) if (arguments[i] !== arguments[i]) return false;
    return true;
  }
  function text(v) { return typeof v === 'string' ? v : v === undefined || v === null ? '' : String(v); }

  // A tile address: http(s), with {z}, {x} and {y} and no other placeholder
  // but {s}; anything else gives the default.
  function tileTemplate(value, fallback) {
    if (typeof value !== 'string' || !/^https?:\/\/[^\s]+$/i.test(value)) return fallback;
    var keys = value.match(/\{[^}]*\}/g) || [];
    var seen = {};
    for (var i = 0; i < keys.length; ++i) {
      if (!/^\{[zxys]\}$/.test(keys[i])) return fallback;
      seen[keys[i]] = true;
    }
    return seen['{z}'] && seen['{x}'] && seen['{y}'] ? value : fallback;
  }
  function geocoderTemplate(value) {
    if (typeof value !== 'string' || !/^https?:\/\/[^\s]+$/i.test(value) || value.indexOf('{q}') < 0)
      return DEFAULT_GEOCODER;
    return value;
  }
  function escapeHtml(s) {
    return s.replace(/[&<>"']/g, function (c) {
      return {'&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;'}[c];
    });
  }
  // A node that shows s as it is, whatever it contains.
  function textNode(s, className) {
    var span = document.createElement('span');
    if (className) span.className = className;
    span.textContent = s;
    return span;
  }

  // ---- messages to the station -------------------------------------------

  var sent = [];  // the last messages, for the model
  var SENT_KEPT = 200;

  function format(v) { return typeof v === 'number' ? String(v) : text(v); }

  function joined(values) {
    var out = '';
    for (var i = 0; values && i < values.length; ++i) out += encodeURIComponent(format(values[i])) + ',';
    return out;
  }
  // A list of points: each item's values, then ";".
  function sendItems(code, items) {
    var message = code;
    for (var i = 0; i < items.length; ++i) message += joined(items[i]) + ';';
    post(message);
  }
  function send(code, values) { post(code + joined(values)); }

  function post(message) {
    sent.push(message);
    if (sent.length > SENT_KEPT) sent.shift();
    outbox.push(message);
    if (outbox.length === 1) window.setTimeout(pump, 0);
  }

  // One message per task: navigations begun in one task replace one another
  // before the station sees them.
  var outbox = [];
  function pump() {
    if (!outbox.length) return;
    window.location.href = 'app:' + outbox.shift();
    if (outbox.length) window.setTimeout(pump, 0);
  }

  // ---- the world outline of the offline pages ----------------------------------

  // The finest outline has hundreds of thousands of points: drawn as a whole
  // it would be projected again on every change of view. Projected once here,
  // it is drawn into tiles, each from the rings that touch it, skipping points
  // closer than a pixel to the last one drawn; the tiles are kept.
  function landLayer(land, colours) {
    var rings = [];
    var LIMIT = 85.0511287798;
    function addRing(coords) {
      var pts = new Float64Array(coords.length * 2);
      var minx = 1, miny = 1, maxx = 0, maxy = 0;
      for (var i = 0; i < coords.length; ++i) {
        var la = Math.max(-LIMIT, Math.min(LIMIT, coords[i][1])) * Math.PI / 180;
        var x = (coords[i][0] + 180) / 360;
        var y = (1 - Math.log(Math.tan(la) + 1 / Math.cos(la)) / Math.PI) / 2;
        pts[2 * i] = x; pts[2 * i + 1] = y;
        if (x < minx) minx = x; if (x > maxx) maxx = x;
        if (y < miny) miny = y; if (y > maxy) maxy = y;
      }
      rings.push({pts: pts, minx: minx, miny: miny, maxx: maxx, maxy: maxy});
    }
    function addGeometry(g) {
      if (!g) return;
      if (g.type === 'Polygon') g.coordinates.forEach(addRing);
      else if (g.type === 'MultiPolygon') g.coordinates.forEach(function (p) { p.forEach(addRing); });
      else if (g.type === 'GeometryCollection') g.geometries.forEach(addGeometry);
    }
    (land.features || [land]).forEach(function (f) { addGeometry(f.geometry || f); });

    var Layer = L.GridLayer.extend({
      createTile: function (coords) {
        var size = this.getTileSize();
        var tile = document.createElement('canvas');
        tile.width = size.x; tile.height = size.y;
        var n = Math.pow(2, coords.z);
        var scale = size.x * n;
        var x0 = (((coords.x % n) + n) % n) * size.x, y0 = coords.y * size.y;
        var ctx = tile.getContext('2d');
        ctx.beginPath();
        for (var r = 0; r < rings.length; ++r) {
          var ring = rings[r];
          if (ring.maxx * scale < x0 || ring.minx * scale > x0 + size.x ||
              ring.maxy * scale < y0 || ring.miny * scale > y0 + size.y) continue;
          var p = ring.pts, lx = p[0] * scale - x0, ly = p[1] * scale - y0;
          ctx.moveTo(lx, ly);
          for (var i = 2; i < p.length; i += 2) {
            var px = p[i] * scale - x0, py = p[i + 1] * scale - y0;
            if (Math.abs(px - lx) < 0.7 && Math.abs(py - ly) < 0.7) continue;
            ctx.lineTo(px, py);
            lx = px; ly = py;
          }
          ctx.closePath();
        }
        ctx.fillStyle = colours.fill;
        ctx.fill('evenodd');
        ctx.strokeStyle = colours.stroke;
        ctx.lineWidth = 1;
        ctx.stroke();
        return tile;
      }
    });
    return new Layer({maxZoom: MAX_ZOOM, noWrap: false});
  }

  // ---- the map -------------------------------------------------------------

  var renderer = L.canvas({padding: 0.5});
  var map = L.map('map', {
    center: [40.0, 116.0], zoom: offline ? 4 : 8, maxZoom: MAX_ZOOM, preferCanvas: true,
    renderer: renderer, worldCopyJump: true, attributionControl: true, zoomControl: false
  });
  L.control.zoom({zoomInTitle: TEXTS.zoomInTitle, zoomOutTitle: TEXTS.zoomOutTitle}).addTo(map);
  map.attributionControl.setPrefix('<a href="https://leafletjs.com" title="Leaflet">Leaflet</a>');
  L.control.scale({imperial: false}).addTo(map);

  var tileLoaded = false;
  var tileLayer = null;
  if (offline) {
    if (window.tarselWorldLand && window.topojson) {
      landLayer(topojson.feature(tarselWorldLand, tarselWorldLand.objects.land),
                earth ? {fill: '#2f4f2f', stroke: '#6b8f5a'} : {fill: '#f2efe6', stroke: '#8c7b5a'}).addTo(map);
    }
    // Tiles the operator put beside the offline pages, where present.
    tileLayer = L.tileLayer('tiles/{z}/{x}/{y}.png', {maxZoom: MAX_ZOOM, errorTileUrl: ''});
    map.attributionControl.addAttribution('Natural Earth');
  } else {
    var custom = earth ? query.get('satellite') : query.get('street');
    var fallback = earth ? DEFAULT_SATELLITE : DEFAULT_STREET;
    var url = tileTemplate(custom, fallback);
    // The attribution takes HTML: every credit goes in escaped.
    var credit = escapeHtml(url === DEFAULT_STREET ? TEXTS.streetCredit
        : url === DEFAULT_SATELLITE ? TEXTS.satelliteCredit
        : url.replace(/^https?:\/\/([^\/?#]*).*$/i, '$1'));
    tileLayer = L.tileLayer(url, {maxZoom: MAX_ZOOM, attribution: credit, subdomains: 'abc'});
    tileLayer.on('tileload', function () { tileLoaded = true; });
  }
  tileLayer.addTo(map);
  var geocoder = geocoderTemplate(query.get('geocoder'));

  // The mouse position, as the offline page shows it.
  var Readout = L.Control.extend({
    options: {position: 'bottomleft'},
    onAdd: function () {
      var div = L.DomUtil.create('div', 'tarsel-readout');
      div.textContent = '\u2013, \u2013';
      return div;
    }
  });
  var readout = new Readout();
  readout.addTo(map);
  map.on('mousemove', function (e) {
    var p = undrawn(e.latlng);
    readout.getContainer().textContent = p.lat.toFixed(6) + ', ' + p.lng.toFixed(6);
  });

  // ---- the model -----------------------------------------------------------

  var offset = {lat: 0, lon: 0};
  var skyway = [];          // {lat, lon, alt, tag, colour}; holes are null
  var pointsShown = true;   // "setplanetrud": points and lines, or lines only
  var altitudeLabels = false;
  var funcode = 0;
  var plane = null;         // {lat, lon, alt, waypoint, heading}
  var track = [[]];         // pieces of kept positions [lat, lon]
  var trackKept = 0;
  var placemarks = [];      // {name, lat, lon, marker}
  var pics = [];            // {lat, lon, number}
  var clickPoint = null;    // {lat, lon, height}
  var foundAddress = null;
  var scriptErrors = 0;

  window.addEventListener('error', function () { ++scriptErrors; });

  function drawn(la, lo) { return L.latLng(la + offset.lat, lo + offset.lon); }
  function undrawn(ll) { return {lat: ll.lat - offset.lat, lng: ll.lng - offset.lon}; }

  // ---- drawing, once per frame ---------------------------------------------

  var skywayLine = L.polyline([], {renderer: renderer, color: '#ff7f00', weight: 3, interactive: false}).addTo(map);
  var skywayPoints = L.layerGroup().addTo(map);
  var trackLayers = L.layerGroup().addTo(map);
  var trackLines = [];
  var pictures = L.layerGroup().addTo(map);
  var clickMarker = null;

  var planeMarker = L.marker([0, 0], {
    interactive: false, keyboard: false,
    icon: L.divIcon({
      className: 'tarsel-plane', iconSize: [32, 32], iconAnchor: [16, 16],
      html: '<svg width="32" height="32" viewBox="-16 -16 32 32">' +
            '<path d="M0,-14 L9,12 L0,6 L-9,12 Z" fill="#1060ff" stroke="#fff" stroke-width="2"/></svg>'
    })
  });

  var dirty = {skyway: false, track: false, trackAll: false, plane: false, pics: false, all: false};
  var frameQueued = false;
  var nextFrameAsked = false;
  var painted = 0;  // frames drawn, for the benchmarks
  var drawnWaypoint = -1;
  // The aircraft moves with every status record (up to 116 a second); drawing
  // it this often is smooth enough and keeps the browser's work small.
  var LIVE_FRAME_MS = 100;

  function schedule(what) {
    dirty[what] = true;
    var live = what === 'plane' || what === 'track';
    if (!frameQueued) {
      frameQueued = true;
      // A hidden page gets no animation frames; the timer draws it then.
      window.setTimeout(render, LIVE_FRAME_MS);
    }
    if (!live && !nextFrameAsked) {
      nextFrameAsked = true;
      window.requestAnimationFrame(render);
    }
  }

  function render() {
    if (!frameQueued) return;
    frameQueued = false;
    nextFrameAsked = false;
    if (dirty.all) {
      dirty.skyway = dirty.trackAll = dirty.plane = dirty.pics = true;
      placemarks.forEach(function (p) { p.marker.setLatLng(drawn(p.lat, p.lon)); });
      if (clickMarker && clickPoint) clickMarker.setLatLng(drawn(clickPoint.lat, clickPoint.lon));
    }
    var waypoint = plane ? plane.waypoint : -1;
    if (dirty.skyway || waypoint !== drawnWaypoint) drawSkyway();
    if (dirty.trackAll) drawTrackAll();
    else if (dirty.track) drawTrackLast();
    if (dirty.plane) drawPlane();
    if (dirty.pics) drawPics();
    dirty = {skyway: false, track: false, trackAll: false, plane: false, pics: false, all: false};
    ++painted;
  }

  function drawSkyway() {
    var line = [];
    skywayPoints.clearLayers();
    var current = plane ? plane.waypoint : -1;
    drawnWaypoint = current;
    for (var i = 0; i < skyway.length; ++i) {
      var p = skyway[i];
      if (!p) continue;
      var ll = drawn(p.lat, p.lon);
      line.push(ll);
      if (!pointsShown && !altitudeLabels && i !== current) continue;
      var marker = L.circleMarker(ll, {
        renderer: renderer, interactive: false,
        radius: i === current ? 8 : 5, weight: i === current ? 3 : 1,
        color: i === current ? '#ffd700' : '#ffffff', fillColor: COLOURS[p.colour], fillOpacity: pointsShown ? 1 : 0,
        opacity: pointsShown || i === current ? 1 : 0
      });
      if (altitudeLabels) {
        marker.bindTooltip(textNode(p.alt === 9999 ? TEXTS.defaultAltitude : String(p.alt), 'tarsel-label alt'),
                           {permanent: true, direction: 'right', offset: [6, 0]});
      }
      skywayPoints.addLayer(marker);
    }
    skywayLine.setLatLngs(line);
  }

  function trackLine(piece) {
    var line = L.polyline(piece.map(function (p) { return drawn(p[0], p[1]); }),
                          {renderer: renderer, color: '#00e5ff', weight: 2, interactive: false});
    trackLayers.addLayer(line);
    return line;
  }
  function drawTrackAll() {
    trackLayers.clearLayers();
    trackLines = track.map(trackLine);
  }
  function drawTrackLast() {
    while (trackLines.length < track.length) trackLines.push(trackLine([]));
    var last = track.length - 1;
    trackLines[last].setLatLngs(track[last].map(function (p) { return drawn(p[0], p[1]); }));
    if (last > 0 && trackLines[last - 1].getLatLngs().length !== track[last - 1].length) {
      trackLines[last - 1].setLatLngs(track[last - 1].map(function (p) { return drawn(p[0], p[1]); }));
    }
  }

  function drawPlane() {
    if (!plane) {
      if (map.hasLayer(planeMarker)) map.removeLayer(planeMarker);
      return;
    }
    planeMarker.setLatLng(drawn(plane.lat, plane.lon));
    if (!map.hasLayer(planeMarker)) planeMarker.addTo(map);
    var svg = planeMarker.getElement() && planeMarker.getElement().querySelector('svg');
    if (svg) svg.style.transform = 'rotate(' + plane.heading + 'deg)';
  }

  function drawPics() {
    pictures.clearLayers();
    pics.forEach(function (p) {
      L.circleMarker(drawn(p.lat, p.lon), {renderer: renderer, radius: 6, color: '#ffffff', weight: 1,
                                           fillColor: '#b040ff', fillOpacity: 1})
          .bindTooltip(textNode(String(p.number), 'tarsel-label'), {direction: 'top'})
          .addTo(pictures);
    });
  }

  function addTrackPoint(la, lo) {
    var piece = track[track.length - 1];
    var last = piece.length ? piece[piece.length - 1] : null;
    if (!last && track.length > 1) {
      var prev = track[track.length - 2];
      last = prev[prev.length - 1];
    }
    if (last) {
      var dy = (la - last[0]) * 111320;
      var dx = (lo - last[1]) * 111320 * Math.cos(la * Math.PI / 180);
      if (dx * dx + dy * dy < TRACK_MIN_STEP_M * TRACK_MIN_STEP_M) return;
    }
    if (piece.length >= TRACK_PIECE_POINTS) {
      // The new piece starts where the last ended, so the line stays whole.
      piece = [piece[piece.length - 1]];
      track.push(piece);
      if (track.length > TRACK_MAX_PIECES) {
        track.shift();
        trackKept -= TRACK_PIECE_POINTS;
        dirty.trackAll = true;
      }
    }
    piece.push([la, lo]);
    ++trackKept;
    schedule('track');
  }

  // Where the station last put the centre. The map itself moves by whole
  // pixels; until the view changes otherwise, the view is the place asked for.
  var placed = null;

  function view() {
    var c = map.getCenter();
    if (placed && placed.zoom === map.getZoom() && placed.pixel.equals(c)) c = placed.centre;
    c = undrawn(c);
    return [c.lat.toFixed(6), c.lng.toFixed(6), String(map.getZoom()), '0', '0', '0', '0'];
  }

  function setView(la, lo, zoom) {
    var centre = drawn(la, lo);
    map.setView(centre, zoom === undefined ? map.getZoom() : zoom, {animate: false});
    placed = {centre: centre, zoom: map.getZoom(), pixel: map.getCenter()};
  }

  function findPlacemark(name) {
    for (var i = 0; i < placemarks.length; ++i) if (placemarks[i].name === name) return i;
    return -1;
  }

  // ---- what the operator does on the map --------------------------------------

  var HIT_PX = 9;           // a click this close to a point or placemark is on it
  var LEG_HIT_PX = 6;       // a click this close to a leg inserts a point there
  var MOVE_PERIOD_MS = 50;  // at most 20 mouse reports a second
  var DRAG_START_PX = 3;    // a press that moves less is a click
  var measureStart = null;  // mode 2: the fixed start {lat, lon}
  var measureEnd = null;
  var target = null;        // mode 6: the last clicked point
  var dragging = null;      // mode 7: {index, start: containerPoint, moved}
  var swallowClickUntil = 0;  // the click that ends a point's drag is no click
  var measureLine = L.polyline([], {renderer: renderer, color: '#ffff00', weight: 2, dashArray: '6 4',
                                    interactive: false}).addTo(map);
  var targetMarker = null;
  map.doubleClickZoom.disable();

  // Six decimals, as the station writes points back ("%f"): the page keeps
  // what it sent, and a redraw puts back the very same values.
  function coord(n) { return Number(n.toFixed(6)); }
  function clicked(e) { var p = undrawn(e.latlng); return {lat: coord(p.lat), lon: coord(L.Util.wrapNum(p.lng, [-180, 180], true))}; }
  function pagePixel(e) {
    var ev = e.originalEvent;
    return ev ? [Math.round(ev.clientX), Math.round(ev.clientY)] : [Math.round(e.containerPoint.x), Math.round(e.containerPoint.y)];
  }

  function pointAt(cp) {
    var best = -1, bestD = HIT_PX;
    for (var i = 0; i < skyway.length; ++i) {
      if (!skyway[i]) continue;
      var d = map.latLngToContainerPoint(drawn(skyway[i].lat, skyway[i].lon)).distanceTo(cp);
      if (d <= bestD) { best = i; bestD = d; }
    }
    return best;
  }
  function placemarkAt(cp) {
    var best = -1, bestD = HIT_PX;
    for (var i = 0; i < placemarks.length; ++i) {
      var d = map.latLngToContainerPoint(drawn(placemarks[i].lat, placemarks[i].lon)).distanceTo(cp);
      if (d <= bestD) { best = i; bestD = d; }
    }
    return best;
  }
  // The index of the later point of the leg under cp, or -1.
  function legAt(cp) {
    var best = -1, bestD = LEG_HIT_PX, prev = -1;
    for (var i = 0; i < skyway.length; ++i) {
      if (!skyway[i]) continue;
      if (prev >= 0) {
        var a = map.latLngToContainerPoint(drawn(skyway[prev].lat, skyway[prev].lon));
        var b = map.latLngToContainerPoint(drawn(skyway[i].lat, skyway[i].lon));
        var d = L.LineUtil.pointToSegmentDistance(cp, a, b);
        if (d <= bestD) { best = i; bestD = d; }
      }
      prev = i;
    }
    return best;
  }
  function nextTag() {
    var tag = 0;
    skyway.forEach(function (p) { if (p && p.tag >= tag) tag = p.tag + 1; });
    return tag;
  }

  function setMode(mode) {
    funcode = mode;
    measureStart = measureEnd = null;
    measureLine.setLatLngs([]);
    endDrag();
    map.getContainer().style.cursor = mode === 0 ? '' : 'crosshair';
  }

  // Mouse reports: the last one within a period waits for its end, so the
  // status bar always ends on where the mouse stopped.
  var lastMoveSent = 0, pendingMove = null, moveTimer = 0;
  function reportMove(code, values) {
    pendingMove = [code, values];
    var now = Date.now();
    if (now - lastMoveSent >= MOVE_PERIOD_MS) return flushMove();
    if (!moveTimer) moveTimer = window.setTimeout(flushMove, MOVE_PERIOD_MS - (now - lastMoveSent));
  }
  function flushMove() {
    moveTimer = 0;
    if (!pendingMove) return;
    lastMoveSent = Date.now();
    send(pendingMove[0], pendingMove[1]);
    pendingMove = null;
  }

  map.on('mousemove', function (e) {
    var p = clicked(e);
    if (dragging) {
      if (!dragging.moved && e.containerPoint.distanceTo(dragging.start) < DRAG_START_PX) return;
      dragging.moved = true;
      var old = skyway[dragging.index];
      skyway[dragging.index] = {lat: p.lat, lon: p.lon, alt: old.alt, tag: old.tag, colour: old.colour};
      schedule('skyway');
    }
    if (funcode === 1 && skyway.length) {
      reportMove('5005;', [p.lat, p.lon, 0]);
    } else if (funcode === 2 && measureStart && !measureEnd) {
      measureLine.setLatLngs([drawn(measureStart.lat, measureStart.lon), drawn(p.lat, p.lon)]);
      reportMove('5002;', [p.lat, p.lon, 0, measureStart.lat, measureStart.lon, 0]);
    } else {
      reportMove('5001;', [p.lat, p.lon, 0]);
    }
  });

  map.on('mousedown', function (e) {
    if (funcode !== 7 || (e.originalEvent && e.originalEvent.button !== 0)) return;
    var i = pointAt(e.containerPoint);
    if (i < 0) return;
    map.dragging.disable();
    dragging = {index: i, start: e.containerPoint, moved: false};
  });
  function endDrag() {
    if (!dragging) return;
    var d = dragging;
    dragging = null;
    map.dragging.enable();
    if (!d.moved || !skyway[d.index]) return;
    var p = skyway[d.index];
    swallowClickUntil = Date.now() + 500;
    send('1003;', [p.lat, p.lon, p.tag, d.index]);
    send('1005;');
  }
  map.on('mouseup', endDrag);
  document.addEventListener('mouseup', endDrag);

  map.on('click', function (e) {
    // A move reported late would cover what the click tells the status bar.
    pendingMove = null;
    if (Date.now() < swallowClickUntil) { swallowClickUntil = 0; return; }
    var cp = e.containerPoint;
    var p = clicked(e);
    if (funcode === 1) {
      // A click on a point is half of a double click, not a new point.
      if (pointAt(cp) >= 0) return;
      var tag = nextTag();
      skyway.push({lat: p.lat, lon: p.lon, alt: 9999, tag: tag, colour: 0});
      schedule('skyway');
      sendItems('1001;', [[p.lat, p.lon, 0, tag]]);
    } else if (funcode === 2) {
      if (!measureStart || measureEnd) {
        measureStart = p;
        measureEnd = null;
        measureLine.setLatLngs([drawn(p.lat, p.lon)]);
      } else {
        measureEnd = p;
        measureLine.setLatLngs([drawn(measureStart.lat, measureStart.lon), drawn(p.lat, p.lon)]);
        send('5003;', [measureStart.lat, measureStart.lon, 0, p.lat, p.lon, 0]);
      }
    } else if (funcode === 3) {
      send(earth ? '3001;' : '3002;', [p.lat.toFixed(6), p.lon.toFixed(6), String(map.getZoom()), '0', '0', '0', '0']);
    } else if (funcode === 6) {
      target = p;
      if (!targetMarker) {
        targetMarker = L.circleMarker([0, 0], {renderer: renderer, radius: 8, color: '#ff2020', weight: 2,
                                               fillOpacity: 0, interactive: false}).addTo(map);
      }
      targetMarker.setLatLng(drawn(p.lat, p.lon));
      send('5006;', [p.lat, p.lon, 0]);
    } else if (funcode === 7) {
      if (pointAt(cp) >= 0) return;
      var at = legAt(cp);
      if (at < 0) return;
      var t = nextTag();
      skyway.splice(at, 0, {lat: p.lat, lon: p.lon, alt: 9999, tag: t, colour: 0});
      schedule('skyway');
      sendItems('1010;', [[p.lat, p.lon, 0, t, at]]);
    }
  });

  map.on('contextmenu', function (e) {
    var xy = pagePixel(e);
    var i = pointAt(e.containerPoint);
    if (i >= 0) return send('6001;', [i, xy[0], xy[1]]);
    var m = placemarkAt(e.containerPoint);
    if (m >= 0) send('6002;', [placemarks[m].name, xy[0], xy[1]]);
  });

  map.on('dblclick', function (e) {
    if (pointAt(e.containerPoint) >= 0) send('1002;');
  });

  // ---- the page functions the station calls ----------------------------------

  var functions = {
    setskyway: function (la, lo, alt, tag, i) {
      la = lat(la); lo = lon(lo); alt = num(alt); tag = num(tag); i = index(i);
      if (!ok(la, lo, alt, tag, i)) return;
      while (skyway.length < i) skyway.push(null);
      var colour = skyway[i] ? skyway[i].colour : 0;
      skyway[i] = {lat: la, lon: lo, alt: Math.trunc(alt), tag: Math.trunc(tag), colour: colour};
      schedule('skyway');
    },
    delskyway: function () {
      skyway = [];
      schedule('skyway');
    },
    delskywaypt: function (i) {
      i = index(i);
      if (!ok(i) || i >= skyway.length) return;
      skyway.splice(i, 1);
      schedule('skyway');
    },
    updatewaypoint: function (la, lo, alt, tag, i) {
      la = lat(la); lo = lon(lo); alt = num(alt); tag = num(tag); i = index(i);
      if (!ok(la, lo, alt, tag, i) || i >= skyway.length || !skyway[i]) return;
      skyway[i] = {lat: la, lon: lo, alt: Math.trunc(alt), tag: Math.trunc(tag), colour: skyway[i].colour};
      schedule('skyway');
    },
    setSkyWayPTcolor: function (i, code) {
      i = index(i); code = num(code);
      if (!ok(i, code) || !(code in COLOURS) || i >= skyway.length || !skyway[i]) return;
      skyway[i].colour = code;
      schedule('skyway');
    },
    setplane: function (la, lo, alt, wp, heading) {
      la = lat(la); lo = lon(lo); alt = num(alt); wp = index(wp); heading = num(heading);
      if (!ok(la, lo, alt, wp, heading)) return;
      // 0, 0 is a receiver without its fix yet: nothing moves.
      if (la === 0 && lo === 0) return;
      plane = {lat: la, lon: lo, alt: alt, waypoint: wp, heading: ((heading % 360) + 360) % 360};
      addTrackPoint(la, lo);
      schedule('plane');
    },
    clearlineStringplane: function () {
      track = [[]];
      trackKept = 0;
      schedule('trackAll');
    },
    setplanetomap: function () {
      if (plane) setView(plane.lat, plane.lon);
    },
    setplanetrud: function () {
      pointsShown = !pointsShown;
      schedule('skyway');
    },
    setplanetrud3d: function () {
      altitudeLabels = !altitudeLabels;
      schedule('skyway');
    },
    setV90: function () {
      var points = skyway.filter(function (p) { return p; }).map(function (p) { return drawn(p.lat, p.lon); });
      if (plane) points.push(drawn(plane.lat, plane.lon));
      if (!points.length) return;
      if (points.length === 1) setView(points[0].lat - offset.lat, points[0].lng - offset.lon);
      else map.fitBounds(L.latLngBounds(points), {padding: [30, 30], animate: false, maxZoom: MAX_ZOOM});
    },
    setfuncode: function (mode) {
      mode = num(mode);
      if (!inRange(mode, 0, 7) || Math.floor(mode) !== mode) return;
      setMode(mode);
    },
    setpttomap: function (la, lo) {
      la = lat(la); lo = lon(lo);
      if (ok(la, lo)) setView(la, lo);
    },
    // Longitude first, as the station passes the "$DIN" frame's fields.
    setclickpttomap: function (lo, la, height) {
      la = lat(la); lo = lon(lo); height = num(height);
      if (!ok(la, lo, height)) return;
      clickPoint = {lat: la, lon: lo, height: height};
      if (!clickMarker) {
        clickMarker = L.circleMarker([0, 0], {renderer: renderer, radius: 7, color: '#ff00ff', weight: 3,
                                              fillOpacity: 0, interactive: false}).addTo(map);
      }
      clickMarker.setLatLng(drawn(la, lo));
    },
    setLookAt: function (la, lo, zoom) {
      la = lat(la); lo = lon(lo); zoom = num(zoom);
      if (!ok(la, lo)) return;
      setView(la, lo, inRange(zoom, 0, MAX_ZOOM) ? Math.round(zoom) : undefined);
    },
    getLookAt: function () {
      send(earth ? '2001;' : '2002;', view());
    },
    AddPlaceMaktToMap: function (la, lo, label) {
      la = lat(la); lo = lon(lo);
      if (!ok(la, lo)) return;
      var name = '.' + text(label);
      var at = findPlacemark(name);
      if (at >= 0) map.removeLayer(placemarks[at].marker), placemarks.splice(at, 1);
      var marker = L.circleMarker(drawn(la, lo), {renderer: renderer, radius: 6, color: '#ffffff', weight: 2,
                                                  fillColor: '#0050d0', fillOpacity: 1, interactive: false})
          .bindTooltip(textNode(text(label), 'tarsel-label'), {permanent: true, direction: 'right'})
          .addTo(map);
      placemarks.push({name: name, lat: la, lon: lo, marker: marker});
    },
    EditPlaceMaktToMap: function (oldName, newName) {
      var at = findPlacemark(text(oldName));
      if (at < 0) return;
      var p = placemarks[at];
      p.name = '.' + text(newName);
      p.marker.setTooltipContent(textNode(text(newName), 'tarsel-label'));
    },
    DelPlaceMaktToMap: function (name) {
      var at = findPlacemark(text(name));
      if (at < 0) return;
      map.removeLayer(placemarks[at].marker);
      placemarks.splice(at, 1);
    },
    gotoaddress: function (address) {
      address = text(address);
      if (offline || !address || !window.fetch) return;
      fetch(geocoder.replace('{q}', encodeURIComponent(address)), {credentials: 'omit'})
          .then(function (r) { return r.ok ? r.json() : null; })
          .then(function (answer) {
            var hit = Array.isArray(answer) ? answer[0] : answer;
            if (!hit || typeof hit !== 'object') return;
            var la = lat(hit.lat), lo = lon(hit.lon);
            if (!ok(la, lo)) return;
            foundAddress = {text: address, lat: la, lon: lo};
            setView(la, lo);
            send('8001;', [address, la.toFixed(6), lo.toFixed(6)]);
          })
          .catch(function () {});
    },
    gotopoint: function (la, lo) {
      la = lat(la); lo = lon(lo);
      if (ok(la, lo)) setView(la, lo);
    },
    // Longitude first, as the "$PAED" photo event carries it.
    setPic: function (lo, la, number) {
      la = lat(la); lo = lon(lo); number = num(number);
      if (!ok(la, lo, number)) return;
      pics.push({lat: la, lon: lo, number: number});
      schedule('pics');
    },
    delpic: function () {
      pics = [];
      schedule('pics');
    },
    setPicData: function () {},
    setpmapoffset: function (dlat, dlon) {
      dlat = num(dlat); dlon = num(dlon);
      if (!inRange(dlat, -MAX_OFFSET_DEG, MAX_OFFSET_DEG) || !inRange(dlon, -MAX_OFFSET_DEG, MAX_OFFSET_DEG)) return;
      var v = view();
      offset = {lat: dlat, lon: dlon};
      setView(Number(v[0]), Number(v[1]));
      schedule('all');
    }
  };

  Object.keys(functions).forEach(function (name) {
    Object.defineProperty(window, name, {value: functions[name], writable: false, configurable: false});
  });

  // The page as the station left it, for tests: read-only, drawn nothing.
  Object.defineProperty(window, 'tarselModel', {
    writable: false, configurable: false,
    value: function () {
      if (frameQueued) render();
      var v = view();
      return JSON.stringify({
        mode: earth ? 'earth' : 'maps', offline: offline,
        view: {lat: Number(v[0]), lon: Number(v[1]), zoom: Number(v[2])},
        offset: {lat: offset.lat, lon: offset.lon},
        skyway: skyway.map(function (p) {
          return p && {lat: p.lat, lon: p.lon, alt: p.alt, tag: p.tag, colour: p.colour};
        }),
        skywayDrawn: skywayLine.getLatLngs().length,
        pointsShown: pointsShown, altitudeLabels: altitudeLabels, funcode: funcode,
        plane: plane && {lat: plane.lat, lon: plane.lon, alt: plane.alt, waypoint: plane.waypoint,
                         heading: plane.heading},
        track: {points: trackKept, pieces: track.length},
        placemarks: placemarks.map(function (p) {
          return {name: p.name, lat: p.lat, lon: p.lon,
                  shown: p.marker.getTooltip().getContent().textContent};
        }),
        pics: pics.map(function (p) { return {lat: p.lat, lon: p.lon, number: p.number}; }),
        clickPoint: clickPoint, foundAddress: foundAddress,
        measure: measureStart && {start: measureStart, end: measureEnd}, target: target,
        tileLayer: tileLayer._url, geocoder: geocoder,
        sent: sent.slice(), scriptErrors: scriptErrors, painted: painted,
        texts: {
          lang: document.documentElement.lang,
          zoomIn: document.querySelector('.leaflet-control-zoom-in').title,
          zoomOut: document.querySelector('.leaflet-control-zoom-out').title,
          defaultAltitude: TEXTS.defaultAltitude,
          attribution: map.attributionControl.getContainer().textContent
        }
      });
    }
  });

  if (!offline) window.setTimeout(function () { if (!tileLoaded) send('7001;'); }, TILE_TIMEOUT_MS);

  // Every function is there: the station may call.
  send('1000;');
})();
