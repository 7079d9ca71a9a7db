// The SIP user agent of WebSocket accounts, run in the app's hidden page. The
// app drives it over the web channel ("bridge"): commands arrive as JSON texts
// on bridge.command, every report goes back through bridge.report.
import * as JsSIP from 'jssip';

let bridge = null;
let ua = null;
let dtmfRfc2833 = true;
let iceServers = [];
const sessions = new Map();
let nextId = 1;

function report(obj) {
  if (bridge) bridge.report(JSON.stringify(obj));
}

function describe(id, session, state, extra) {
  const remote = session.remote_identity;
  return Object.assign({
    type: 'call',
    id,
    state,
    direction: session.direction,
    remoteIdentity: (remote && remote.uri && remote.uri.user) || '',
    remoteDisplayName: (remote && remote.display_name) || '',
  }, extra || {});
}

// The output device chosen in the app, by its label (the app and the web engine
// give one device different ids but the same name); '' is the default device.
let sinkLabel = '';

async function sinkIdOf(label) {
  if (!label) return '';
  const outputs = (await navigator.mediaDevices.enumerateDevices())
    .filter((d) => d.kind === 'audiooutput');
  const wanted = label.toLowerCase();
  const found = outputs.find((d) => d.label === label) ||
    outputs.find((d) => d.label && (d.label.toLowerCase().includes(wanted) ||
                                    wanted.includes(d.label.toLowerCase())));
  if (!found) throw new Error('no audio output of that name');
  return found.deviceId;
}

async function applySink(audio) {
  if (!audio) return;  // no media yet: the element takes the device when it comes
  if (typeof audio.setSinkId !== 'function') throw new Error('setSinkId is not supported');
  const id = await sinkIdOf(sinkLabel);
  if (audio.sinkId !== id) await audio.setSinkId(id);
}

function attachRemoteAudio(session) {
  const pc = session.connection;
  if (!pc) return;
  pc.addEventListener('track', (e) => {
    const audio = new Audio();
    audio.autoplay = true;
    audio.srcObject = e.streams[0] || new MediaStream([e.track]);
    session._pelmAudio = audio;
    if (sinkLabel) applySink(audio).catch(() => {});
    audio.play().catch(() => {});
  });
}

function liveSession() {
  for (const s of sessions.values()) if (!s.isEnded()) return true;
  return false;
}

function follow(session) {
  const id = String(nextId++);
  sessions.set(id, session);
  const on = (event, state, extraOf) => session.on(event, (e) => {
    report(describe(id, session, state, extraOf ? extraOf(e) : undefined));
  });
  session.on('peerconnection', () => attachRemoteAudio(session));
  // ICE: host candidates come at once, a STUN server's answer later or never.
  // Without a STUN server the host candidates are all there is: send the SDP as
  // soon as they are in (a short settle lets every interface report). With one,
  // wait for its first reflexive candidate, never more than a moment (a STUN
  // server out of reach would hold the call).
  session.on('icecandidate', (e) => {
    const c = e.candidate;
    const type = (c && (c.type || (/ typ (\w+)/.exec(c.candidate || '') || [])[1])) || '';
    // Each local description (the offer, a later re-INVITE's) gathers anew.
    if (session._pelmIceReady !== e.ready) {
      session._pelmIceReady = e.ready;
      session._pelmIceSent = false;
      clearTimeout(session._pelmIceTimer);
      clearTimeout(session._pelmIceSettle);
      session._pelmIceTimer = null;
    }
    if (session._pelmIceSent) return;
    const send = () => {
      if (session._pelmIceSent) return;
      session._pelmIceSent = true;
      clearTimeout(session._pelmIceTimer);
      clearTimeout(session._pelmIceSettle);
      e.ready();
    };
    if (iceServers.length === 0 || type === 'srflx' || type === 'relay') {
      clearTimeout(session._pelmIceSettle);
      session._pelmIceSettle = setTimeout(send, 20);
    }
    if (!session._pelmIceTimer) session._pelmIceTimer = setTimeout(send, 300);
  });
  if (session.connection) attachRemoteAudio(session);
  for (const failure of ['getusermediafailed', 'peerconnection:createofferfailed',
    'peerconnection:createanswerfailed', 'peerconnection:setlocaldescriptionfailed',
    'peerconnection:setremotedescriptionfailed']) {
    session.on(failure, (e) => report({ type: 'error', id, op: failure, error: String(e) }));
  }
  on('connecting', 'connecting');
  on('sending', 'sending');
  on('progress', 'progress');
  on('accepted', 'accepted');
  on('confirmed', 'confirmed');
  on('hold', 'hold');
  on('unhold', 'unhold');
  on('muted', 'muted');
  on('unmuted', 'unmuted');
  on('refer', 'refer');
  on('newDTMF', 'dtmf', (e) => ({ originator: e.originator }));
  session.on('peerconnection', () => report(describe(id, session, 'stream')));
  const finish = (state) => (e) => {
    releaseMicrophone(session);
    report(describe(id, session, state, { cause: (e && e.cause) || '' }));
    sessions.delete(id);
  };
  session.on('ended', finish('ended'));
  session.on('failed', finish('failed'));
  return id;
}

async function stats(id) {
  const session = sessions.get(id);
  const out = { type: 'stats', id, inboundLevel: 0, inboundEnergy: 0, packetsReceived: 0,
    packetsSent: 0, outboundLevel: 0 };
  if (session && session.connection) {
    const all = await session.connection.getStats();
    all.forEach((s) => {
      if (s.type === 'inbound-rtp' && s.kind === 'audio') {
        out.packetsReceived = s.packetsReceived || 0;
        out.inboundEnergy = s.totalAudioEnergy || 0;
        if (typeof s.audioLevel === 'number') out.inboundLevel = s.audioLevel;
      } else if (s.type === 'outbound-rtp' && s.kind === 'audio') {
        out.packetsSent = s.packetsSent || 0;
      } else if (s.type === 'media-source' && s.kind === 'audio' &&
                 typeof s.audioLevel === 'number') {
        out.outboundLevel = s.audioLevel;
      }
    });
  }
  report(out);
}

function start(cmd) {
  if (ua) {
    ua.removeAllListeners();
    ua.stop();
    ua = null;
  }
  dtmfRfc2833 = !!cmd.dtmfRfc2833;
  iceServers = cmd.stun ? [{ urls: cmd.stun }] : [];
  const processing = cmd.audioProcessing !== false;
  media = { mediaConstraints: { audio: processing ? true : { echoCancellation: false,
    noiseSuppression: false, autoGainControl: false }, video: false } };
  let socket;
  try {
    socket = new JsSIP.WebSocketInterface(cmd.ws);
    ua = new JsSIP.UA({
      sockets: [socket],
      uri: cmd.uri,
      authorization_user: cmd.authUser,
      password: cmd.password,
      register: true,
      session_timers: false,
    });
  } catch (e) {
    report({ type: 'started', ok: false, error: String(e && e.message || e) });
    report({ type: 'transport', state: 'disconnected' });
    return;
  }
  ua.on('connecting', () => report({ type: 'transport', state: 'connecting' }));
  ua.on('connected', () => report({ type: 'transport', state: 'connected' }));
  ua.on('disconnected', () => report({ type: 'transport', state: 'disconnected' }));
  ua.on('registered', () => report({ type: 'registration', state: 'registered' }));
  ua.on('unregistered', () => report({ type: 'registration', state: 'unregistered' }));
  ua.on('registrationFailed', (e) =>
    report({ type: 'registration', state: 'registrationFailed', cause: e.cause || '' }));
  ua.on('newRTCSession', (e) => {
    // One call at a time: a call that comes in during a live one is refused as
    // busy and never reaches the app (it would take the live call's place).
    if (e.originator === 'remote' && liveSession()) {
      try {
        e.session.terminate({ status_code: 486, reason_phrase: 'Busy Here' });
      } catch (err) { /* already gone */ }
      report({ type: 'busy', remoteIdentity: (e.request && e.request.from &&
        e.request.from.uri && e.request.from.uri.user) || '' });
      return;
    }
    const id = follow(e.session);
    report(describe(id, e.session, 'callInitiation'));
  });
  ua.start();
  report({ type: 'started', ok: true });
}

function withSession(cmd, fn) {
  const session = sessions.get(cmd.id);
  if (!session) return;
  try {
    fn(session);
  } catch (e) {
    report({ type: 'error', id: cmd.id, op: cmd.op, error: String(e && e.message || e) });
  }
}

// A call we place offers its audio line at once and takes the microphone as
// the system hands it over (the longest step of a set-up), on the same line,
// so the offer needs no microphone and no second offer follows. The
// microphone is the call's own: it is released when the call ends.
function placeCall(target) {
  const early = new MediaStream();
  let sender = null;
  let session = null;
  const attach = (stream) => {
    if (!session || session.isEnded() || !sender) {
      stream.getTracks().forEach((t) => t.stop());
      return;
    }
    session._pelmMicrophone = stream;
    const track = stream.getAudioTracks()[0];
    if (!track) return;
    track.enabled = !session.isMuted().audio;
    sender.replaceTrack(track).catch((e) =>
      report({ type: 'error', op: 'microphone', error: String(e) }));
  };
  const microphone = navigator.mediaDevices.getUserMedia(media.mediaConstraints);
  session = ua.call(target, Object.assign({ pcConfig: { iceServers } }, media, {
    mediaStream: early,
    eventHandlers: {
      peerconnection: (e) => {
        sender = e.peerconnection.addTransceiver('audio',
          { direction: 'sendrecv', streams: [early] }).sender;
      },
    },
  }));
  microphone.then(attach, (e) => {
    report({ type: 'error', op: 'getusermediafailed', error: String(e) });
    if (session && !session.isEnded()) {
      try { session.terminate(); } catch (err) { /* already gone */ }
    }
  });
}

function releaseMicrophone(session) {
  if (session._pelmMicrophone) session._pelmMicrophone.getTracks().forEach((t) => t.stop());
  session._pelmMicrophone = null;
}

// Voice only; echo cancellation, noise suppression and gain control unless the
// app turns them off (a test world that proves the path with a steady tone).
let media = { mediaConstraints: { audio: true, video: false } };

function handle(text) {
  let cmd;
  try { cmd = JSON.parse(text); } catch (e) { return; }
  switch (cmd.op) {
    case 'start': start(cmd); break;
    case 'register': if (ua) ua.register(); break;
    case 'unregister': if (ua) ua.unregister(); break;
    case 'stop':
      if (ua) { ua.stop(); }
      break;
    case 'call': {
      let ok = false;
      if (ua) {
        try {
          placeCall(cmd.target);
          ok = true;
        } catch (e) {
          report({ type: 'error', op: 'call', error: String(e && e.message || e) });
        }
      }
      report({ type: 'callPlaced', token: cmd.token, ok });
      break;
    }
    case 'answer':
      withSession(cmd, (s) => s.answer(Object.assign({ pcConfig: { iceServers } }, media)));
      break;
    case 'hangup': withSession(cmd, (s) => s.terminate()); break;
    case 'hold': withSession(cmd, (s) => s.hold()); break;
    case 'unhold': withSession(cmd, (s) => s.unhold()); break;
    case 'mute': withSession(cmd, (s) => s.mute({ audio: true })); break;
    case 'unmute': withSession(cmd, (s) => s.unmute({ audio: true })); break;
    // Tones of 200 ms: with shorter ones the web engine sends only the event's
    // end packets, and a receiver that waits for a start misses every key after
    // the first.
    case 'dtmf':
      withSession(cmd, (s) => s.sendDTMF(cmd.tones,
        dtmfRfc2833 ? { transportType: 'RFC2833', duration: 200 } : {}));
      break;
    // A blind transfer: its outcome is the far end's answer to the REFER and
    // then the NOTIFY of the transferred call.
    case 'refer': withSession(cmd, (s) => {
      let told = false;
      const tell = (ok, stage) => {
        if (told) return;
        told = true;
        report({ type: 'referResult', id: cmd.id, ok, stage });
      };
      s.refer(cmd.target, { eventHandlers: {
        requestFailed: () => tell(false, 'refused'),
        accepted: () => tell(true, 'accepted'),
        failed: () => tell(false, 'failed'),
      } });
    }); break;
    case 'stats': stats(cmd.id); break;
    case 'audioOutput': {
      const previous = sinkLabel;
      sinkLabel = cmd.label || '';
      const session = sessions.get(cmd.id);
      applySink(session && session._pelmAudio)
        .then(() => report({ type: 'audioOutput', id: cmd.id, ok: true }))
        .catch((e) => {
          sinkLabel = previous;
          report({ type: 'audioOutput', id: cmd.id, ok: false, error: String(e && e.message || e) });
        });
      break;
    }
    default: break;
  }
}

new QWebChannel(qt.webChannelTransport, (channel) => {
  bridge = channel.objects.bridge;
  bridge.command.connect(handle);
  report({ type: 'ready' });
});
