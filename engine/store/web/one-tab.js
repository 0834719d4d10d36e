// Linked before the game's own JavaScript (--pre-js), after the saves' store: only one tab of
// the game writes the saves, so that two tabs never replace each other's progress.
//
// The writing tab holds a Web Lock for as long as it lives. A tab opened beside it starts
// nothing and shows "Pocket Arena is open in another tab" with "Play here". Play here asks the
// holder (over a BroadcastChannel) to finish its saves and let go, waits for the lock (taking
// it after a few seconds if the holder does not answer), and only then reads the saves and
// starts: it plays on from what the other tab saved. The tab that let go shows the same card;
// its own Play here reloads it, to start again from the saves. A waiting tab whose holder is
// closed starts by itself.
//
// Where Web Locks are missing, tabs ask each other over the channel instead; with neither,
// every tab writes (there is nobody to ask).
(function () {
  var LOCK = 'pocket-arena-store';
  var CHANNEL = 'pocket-arena-tabs';
  var TAKE_OVER_FLAG = 'pocket-arena-take-over';
  var HAND_OVER_MS = 3000;     // the holder's time to finish its saves
  var STEAL_AFTER_MS = 4000;   // a holder that did not let go by then is not answering
  var ASK_MS = 300;            // without Web Locks: how long a holder has to say it is there

  var locks = typeof navigator !== 'undefined' && navigator.locks && navigator.locks.request ? navigator.locks : null;
  var channel = typeof BroadcastChannel !== 'undefined' ? new BroadcastChannel(CHANNEL) : null;
  var tabs = Module.paTabs = {mode: locks ? 'locks' : channel ? 'channel' : 'none', holds: false, card: false};
  var release = null;
  var card = null;

  function showCard(onPlayHere) {
    if (!card) {
      card = document.createElement('div');
      card.id = 'other-tab';
      card.className = 'card';
      card.style.zIndex = '3';
      var title = document.createElement('h1');
      title.textContent = 'Pocket Arena';
      var text = document.createElement('p');
      text.textContent = 'Pocket Arena is open in another tab';
      var button = document.createElement('button');
      button.id = 'play-here';
      button.textContent = 'Play here';
      button.style.cssText = 'font: inherit; font-size: 1.2em; padding: 0.6em 1.6em; border: 0; ' +
        'border-radius: 0.4em; background: #e8842c; color: #fff;';
      card.appendChild(title);
      card.appendChild(text);
      card.appendChild(button);
      document.body.appendChild(card);
    }
    var button = card.querySelector('button');
    button.disabled = false;
    button.onclick = function () {
      button.disabled = true;
      onPlayHere();
    };
    card.hidden = false;
    tabs.card = true;
  }

  function hideCard() {
    if (card) card.hidden = true;
    tabs.card = false;
  }

  // This tab writes from now on.
  function holding(start) {
    tabs.holds = true;
    hideCard();
    start();
  }

  // Another tab took the store: this one stops writing and offers to take it back.
  function letGo() {
    tabs.holds = false;
    Module.paStore.setWriting(false);
    showCard(function () {
      try { sessionStorage.setItem(TAKE_OVER_FLAG, '1'); } catch (e) { /* reload asks again */ }
      location.reload();
    });
  }

  function handOverAndLetGo() {
    if (!tabs.holds) return;
    Module.paStore.handOver(HAND_OVER_MS).then(function () {
      if (release) {
        var r = release;
        release = null;
        r();
      }
      if (!locks && channel) channel.postMessage({type: 'released'});
      letGo();
    });
  }

  if (channel) {
    channel.onmessage = function (event) {
      var message = event.data || {};
      if (message.type === 'take-over') handOverAndLetGo();
      else if (message.type === 'who' && tabs.holds && !locks) channel.postMessage({type: 'here'});
    };
  }

  // Holds the lock until `release` is called; `lost` when another tab takes it by force.
  function requestLock(options, granted, busy) {
    var wasGranted = false;
    locks.request(LOCK, options, function (lock) {
      if (!lock) {
        busy();
        return;
      }
      wasGranted = true;
      return new Promise(function (resolve) {
        release = resolve;
        granted();
      });
    }).catch(function () {
      // Stolen by another tab (or the queued request given up): it has the saves now.
      if (wasGranted && tabs.holds) {
        release = null;
        letGo();
      }
    });
  }

  // Waits for the lock in the queue: granted when the holder lets go (asked to, or closed).
  var queued = null;
  function queue(start) {
    if (queued) return queued;
    var waiting = queued = {controller: new AbortController(), granted: false};
    requestLock({signal: waiting.controller.signal}, function () {
      waiting.granted = true;
      queued = null;
      holding(start);
    }, function () {});
    return waiting;
  }

  function takeOverWithLocks(start) {
    var waiting = queue(start);
    if (channel) channel.postMessage({type: 'take-over'});
    setTimeout(function () {
      if (waiting.granted) return;
      waiting.controller.abort();
      queued = null;
      requestLock({steal: true}, function () { holding(start); }, function () {});
    }, STEAL_AFTER_MS);
  }

  function takeOverWithChannel(start) {
    var done = false;
    function go() {
      if (done) return;
      done = true;
      holding(start);
    }
    channel.addEventListener('message', function (event) {
      if ((event.data || {}).type === 'released') go();
    });
    channel.postMessage({type: 'take-over'});
    setTimeout(go, STEAL_AFTER_MS);
  }

  function takeOver(start) {
    if (locks) takeOverWithLocks(start);
    else if (channel) takeOverWithChannel(start);
    else holding(start);
  }

  function firstLook(start) {
    function busy() {
      showCard(function () { takeOver(start); });
      // The other tab closed: this one goes on by itself.
      if (locks) queue(start);
    }
    if (locks) {
      requestLock({ifAvailable: true}, function () { holding(start); }, busy);
    } else if (channel) {
      var answered = false;
      var listen = function (event) {
        if ((event.data || {}).type === 'here') answered = true;
      };
      channel.addEventListener('message', listen);
      channel.postMessage({type: 'who'});
      setTimeout(function () {
        channel.removeEventListener('message', listen);
        if (answered) busy(); else holding(start);
      }, ASK_MS);
    } else {
      holding(start);
    }
  }

  // The saves are read (and the game started) once this tab holds the store.
  Module.paBeforeSaves = function () {
    return new Promise(function (start) {
      var again = false;
      try {
        again = sessionStorage.getItem(TAKE_OVER_FLAG) === '1';
        sessionStorage.removeItem(TAKE_OVER_FLAG);
      } catch (e) { /* no session storage: ask as a new tab */ }
      if (again) takeOver(start); else firstLook(start);
    });
  };
})();
