// One player's route through the game, the same in every browser engine: the main menu, a
// campaign, its first level played to a win (the autopilot plays it, ?autoplay, while the
// menus are tapped), a reload that finds the win kept, then a setting changed and found kept
// after another reload. Taps land where the menus draw their buttons on a 844 x 390 screen.

// Where the controls are on that screen, in CSS pixels.
export const AT = {
  campaigns: [115, 188],      // main menu
  freePlay: [288, 188],       // main menu
  settings: [744, 321],       // main menu, lower right
  shorePlay: [269, 304],      // campaign selection
  nextLevel: [789, 195],      // free play: the arrows
  prevLevel: [54, 195],
  levelPlay: [422, 313],      // free play: Play
  musicDown: [456, 132],      // settings: the music volume's minus
  joystick: [100, 293],       // a level: the joystick's middle, bottom left
  attack: [767, 314],         // a level: the attack button, bottom right
  download: [422, 234],       // the pause card of a recorded run: Download recording
};

// The progress a won first Shore level stores, and the setting the route changes.
const SHORE_WON = 'shore-unlocked-level';
const MUSIC = 'settings-music-volume';

// Plays the route in `game` (a GamePage on a fresh profile) from the site at `url`; returns the
// seconds each part took. Checks go to the game's report; a step that cannot go on throws.
export async function playerRoute(game, url) {
  const report = game.report;
  const took = {};
  let since = Date.now();
  const lap = (name) => {
    took[name] = (Date.now() - since) / 1000;
    since = Date.now();
  };

  // The menus by taps; the autopilot (?autoplay) then wins the level that starts.
  took.firstMenuFrameMs = await game.open(url + '?autoplay');
  took.viewport = await game.driver.evaluate('[innerWidth, innerHeight]');
  // Whether the taps reach the page as touches (where the driver has them) or as the mouse.
  await game.driver.evaluate(
    "(window.paTouches = 0, document.addEventListener('touchstart', function () { ++paTouches; }, true), 0)");
  report.check(await game.stored(SHORE_WON) === -1, 'a fresh profile has won nothing');
  // A browser without full screen gets the hint to add the game to the home screen: dismissed.
  if (await game.driver.evaluate("!document.getElementById('home-screen-hint').hidden")) {
    await game.shot('home-screen-hint');
    await game.tapElement('home-screen-hint-done');
    took.homeScreenHint = true;
  }
  await game.settle();
  await game.shot('main-menu');
  await game.tap(AT.campaigns);
  await game.inScene('campaign-selection');
  await game.settle();
  await game.shot('campaigns');
  await game.tap(AT.shorePlay);
  await game.inScene('campaign-shore');
  took.touches = await game.driver.evaluate('window.paTouches');
  report.check(game.driver.touch ? took.touches >= 2 : took.touches === 0,
               game.driver.touch ? `the taps came as touches (${took.touches})` : 'the taps came as the mouse');
  lap('menusToLevel');
  await game.gameSeconds(6);
  await game.shot('shore-level-1');
  await game.waitFor('the first Shore level is won', (s) => s.store && s.store[SHORE_WON] >= 1, 300);
  await game.saved('the win');
  await game.shot('won');
  lap('levelWon');

  await game.reload();
  report.check(JSON.stringify(await game.driver.evaluate('[innerWidth, innerHeight]')) === JSON.stringify(took.viewport),
               'the reloaded page has the same screen');
  report.check(await game.stored(SHORE_WON) >= 1, 'after a reload the first Shore level is still won');
  lap('reload');

  await game.settle();
  await game.tap(AT.settings);
  await game.inScene('settings');
  await game.settle();
  const music = await game.stored(MUSIC);
  const before = music === -1 ? 100 : music;
  await game.shot('settings');
  await game.tap(AT.musicDown);
  await game.waitFor('the music volume goes down a step', (s) => s.store && s.store[MUSIC] === before - 10, 30);
  await game.saved('the setting');
  await game.shot('settings-changed');
  await game.reload();
  report.check(await game.stored(MUSIC) === before - 10,
               `after a reload the music volume is still ${before - 10} %`);
  lap('settingKept');
  return took;
}
