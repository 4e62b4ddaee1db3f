// The page around the program: one running game per browser, the card sets fetched while
// the program downloads, the settings kept when the page is hidden, and a note when the
// game has ended.
'use strict';

var LorvantaCardSets = ['Vort1.vkd', 'Vort2.vkd', 'Vort3.vkd'];
var LorvantaFetches = {};
var LorvantaPage = { running: false, ended: false, started: 0, firstFrame: 0 };

function lorvantaShowNote(id) {
  document.getElementById('lorvanta-screen').style.display = 'none';
  document.getElementById(id).style.display = 'flex';
}

function lorvantaEnded() {
  if (LorvantaPage.ended) return;
  LorvantaPage.ended = true;
  LorvantaPage.running = false;
  lorvantaShowNote('lorvanta-ended');
  if (LorvantaPage.release) LorvantaPage.release();
}

// The settings go to storage when the tab is hidden or closed: it may close without the
// quit question.
function lorvantaKeepSettings() {
  if (LorvantaPage.running && typeof Module !== 'undefined' && Module._lv_page_hidden) Module._lv_page_hidden();
}
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') lorvantaKeepSettings();
});
window.addEventListener('pagehide', lorvantaKeepSettings);

// The running game is told of a second start and draws the player's eye as far as a page
// may: its tab's title blinks until the player looks at it.
function lorvantaDrawAttention() {
  if (document.hasFocus()) return;
  var title = document.title;
  var on = false;
  var timer = setInterval(function () {
    on = !on;
    document.title = on ? '\u25cf ' + title : title;
  }, 700);
  var stop = function () {
    clearInterval(timer);
    document.title = title;
    window.removeEventListener('focus', stop);
  };
  window.addEventListener('focus', stop);
  window.focus();
}

var lorvantaChannel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('lorvanta') : null;
if (lorvantaChannel) {
  lorvantaChannel.onmessage = function (e) {
    if (!LorvantaPage.running) return;
    if (e.data === 'wer-laeuft') lorvantaChannel.postMessage('ich');
    if (e.data === 'zweiter-start') lorvantaDrawAttention();
  };
}

function lorvantaSecondStart() {
  if (lorvantaChannel) lorvantaChannel.postMessage('zweiter-start');
  lorvantaShowNote('lorvanta-second');
}

function lorvantaStart() {
  LorvantaPage.running = true;
  LorvantaPage.started = performance.now();
  LorvantaCardSets.forEach(function (name) {
    var fetching = fetch(name).then(function (response) {
      if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
      return response.arrayBuffer();
    });
    fetching.catch(function () {}); // the program says what is missing
    LorvantaFetches[name] = fetching;
  });
  window.Module = {
    onEnded: lorvantaEnded,
    onExit: lorvantaEnded,
    onAbort: lorvantaEnded,
  };
  var script = document.createElement('script');
  script.src = 'lorvanta.js';
  document.body.appendChild(script);
}

// One game per browser: the Web Lock is held as long as the game runs. Without Web Locks
// (an address that is no secure context) a running game answers on the channel.
function lorvantaClaim() {
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request('lorvanta-game', { ifAvailable: true }, function (lock) {
      if (!lock) {
        lorvantaSecondStart();
        return undefined;
      }
      lorvantaStart();
      return new Promise(function (resolve) { LorvantaPage.release = resolve; });
    });
    return;
  }
  if (!lorvantaChannel) {
    lorvantaStart();
    return;
  }
  var answered = false;
  var listen = function (e) { if (e.data === 'ich') answered = true; };
  lorvantaChannel.addEventListener('message', listen);
  lorvantaChannel.postMessage('wer-laeuft');
  setTimeout(function () {
    lorvantaChannel.removeEventListener('message', listen);
    if (answered) lorvantaSecondStart();
    else lorvantaStart();
  }, 250);
}

lorvantaClaim();
